#pragma once
// The engine's own string: an owned, zero-terminated 8-bit text.
#include <cstdarg>
#include <cstddef>

#define KV_PRINTF(fmt, first) __attribute__((format(gnu_printf, fmt, first)))

class CCString {
public:
    CCString();
    CCString(const char* text);
    CCString(const CCString& other);
    CCString(CCString&& other) noexcept;
    virtual ~CCString();

    CCString& operator=(const char* text);
    CCString& operator=(const CCString& other);
    CCString& operator=(CCString&& other) noexcept;

    int Length() const { return m_nLength; }
    const char* c_str() const { return m_pBuffer; }
    operator const char*() const { return m_pBuffer; }

    CCString& operator+=(const char* text);
    CCString& operator+=(const CCString& other) { return *this += other.c_str(); }
    friend CCString operator+(const CCString& left, const char* right);
    friend CCString operator+(const CCString& left, const CCString& right);

    // At most `count` characters from `start`; empty when `start` is at or past the end.
    CCString Mid(int start, int count) const;
    // Exact comparison, case counts.
    bool operator==(const char* text) const;
    bool operator!=(const char* text) const { return !(*this == text); }

    // printf-style; the result replaces the content. Arguments may point into
    // this string's own text. Results beyond kMaxFormat characters are cut.
    void Format(const char* format, ...) KV_PRINTF(2, 3);
    void FormatV(const char* format, va_list args) KV_PRINTF(2, 0);

    static constexpr int kInitialFormat = 1024;
    static constexpr int kMaxFormat = 131072;

private:
    void Assign(const char* text, int length);
    void Reserve(int capacity);

    char* m_pBuffer;
    int m_nLength;
    int m_nCapacity;
};
