/*
 * Implements a growing character string that owns one heap block. Between calls the buffer is
 * never null, holds m_nCapacity + 1 bytes and has a NUL at m_nLength. Constructors all start from
 * the default one, so the other methods can rely on this from the outset. Text that points into
 * the string itself is allowed in assignment, appending and formatting, each of which takes care
 * of the overlap.
 */
#include "engine/ccstring.h"
#include <cstdio>
#include <cstring>
#include <utility>

namespace {
const int kInitialCapacity = 1024;
}

CCString::CCString() : m_pBuffer(new char[kInitialCapacity + 1]), m_nLength(0), m_nCapacity(kInitialCapacity)
{
    m_pBuffer[0] = '\0';
}

CCString::CCString(const char* text) : CCString()
{
    *this = text;
}

CCString::CCString(const CCString& other) : CCString()
{
    Assign(other.m_pBuffer, other.m_nLength);
}

// The swap leaves the source as a valid empty string with a block of its own, ready for use or
// destruction.
CCString::CCString(CCString&& other) noexcept : CCString()
{
    std::swap(m_pBuffer, other.m_pBuffer);
    std::swap(m_nLength, other.m_nLength);
    std::swap(m_nCapacity, other.m_nCapacity);
}

CCString::~CCString()
{
    delete[] m_pBuffer;
}

CCString& CCString::operator=(const char* text)
{
    Assign(text ? text : "", text ? static_cast<int>(std::strlen(text)) : 0);
    return *this;
}

CCString& CCString::operator=(const CCString& other)
{
    if (this != &other) Assign(other.m_pBuffer, other.m_nLength);
    return *this;
}

// The source receives this string's former text and block, and frees them in its own destructor;
// it is not emptied.
CCString& CCString::operator=(CCString&& other) noexcept
{
    std::swap(m_pBuffer, other.m_pBuffer);
    std::swap(m_nLength, other.m_nLength);
    std::swap(m_nCapacity, other.m_nCapacity);
    return *this;
}

// Grows to exactly the size asked for and never shrinks. The copy takes length + 1 bytes to bring
// the NUL along, and the old block is freed only after the new one exists.
void CCString::Reserve(int capacity)
{
    if (capacity <= m_nCapacity) return;
    char* grown = new char[capacity + 1];
    std::memcpy(grown, m_pBuffer, m_nLength + 1);
    delete[] m_pBuffer;
    m_pBuffer = grown;
    m_nCapacity = capacity;
}

void CCString::Assign(const char* text, int length)
{
    // The text may be part of this string: copy it before the buffer changes.
    if (text >= m_pBuffer && text <= m_pBuffer + m_nLength) {
        // A part of this string is no longer than the whole, so no growth is needed, but source
        // and target may overlap, which memmove allows. Assigning "abcdef" from its third
        // character moves 4 bytes to the front and leaves "cdef".
        std::memmove(m_pBuffer, text, length);
    } else {
        Reserve(length);
        std::memcpy(m_pBuffer, text, length);
    }
    m_nLength = length;
    m_pBuffer[length] = '\0';
}

CCString& CCString::operator+=(const char* text)
{
    if (!text) return *this;
    CCString tail(text);  // the text may be part of this string
    Reserve(m_nLength + tail.m_nLength);
    std::memcpy(m_pBuffer + m_nLength, tail.m_pBuffer, tail.m_nLength + 1);
    m_nLength += tail.m_nLength;
    return *this;
}

CCString operator+(const CCString& left, const char* right)
{
    CCString result(left);
    result += right;
    return result;
}

// Goes through the C string, so the right-hand text ends at its first NUL.
CCString operator+(const CCString& left, const CCString& right)
{
    return left + right.c_str();
}

// Out-of-range requests are trimmed, not refused: on "abcdef", Mid(4, 10) gives "ef". A negative
// start becomes 0 with the count unchanged, so Mid(-2, 3) gives "abc".
CCString CCString::Mid(int start, int count) const
{
    CCString part;
    if (start < 0) start = 0;
    if (start >= m_nLength || count <= 0) return part;
    // Compared by subtraction, because start + count could overflow for a very large count.
    if (count > m_nLength - start) count = m_nLength - start;
    part.Assign(m_pBuffer + start, count);
    return part;
}

// A null pointer compares equal to an empty string, matching what assignment from null produces.
bool CCString::operator==(const char* text) const
{
    return std::strcmp(m_pBuffer, text ? text : "") == 0;
}

void CCString::Format(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    FormatV(format, args);
    va_end(args);
}

void CCString::FormatV(const char* format, va_list args)
{
    // Formatted into a separate block, so arguments that point into this
    // string stay valid until the text is complete.
    int limit = kInitialFormat;
    // vsnprintf returns the full length needed without the NUL, so a result up to the limit fits
    // the block of limit + 1 bytes. Otherwise the block is doubled and the formatting repeated,
    // until the limit reaches kMaxFormat and the text is cut to it.
    for (;;) {
        char* block = new char[limit + 1];
        va_list pass;
        // vsnprintf uses up the list it is given, so each round needs a fresh copy.
        va_copy(pass, args);
        int needed = std::vsnprintf(block, limit + 1, format, pass);
        va_end(pass);
        // A formatting error counts as length 0 and leaves an empty string.
        if (needed < 0) needed = 0;
        if (needed <= limit || limit >= kMaxFormat) {
            int length = needed <= limit ? needed : limit;
            delete[] m_pBuffer;
            m_pBuffer = block;
            m_nLength = length;
            // The new block replaces the old one whatever its size, so the capacity can also go
            // down here.
            m_nCapacity = limit;
            m_pBuffer[length] = '\0';
            return;
        }
        delete[] block;
        limit *= 2;
    }
}
