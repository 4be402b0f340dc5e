#include "engine/id_list.h"
#include <emmintrin.h>
#include <cstdint>
#include <cstring>
#include "engine/cpu_features.h"

namespace {
char AsciiLower(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c + ('a' - 'A')) : c;
}

// The length of the zero-ended entry, at most `limit`, four bytes tested at once.
size_t EntryLength(const char* entry, size_t limit)
{
    size_t n = 0;
    for (; n + 4 <= limit; n += 4) {
        std::uint32_t word;
        std::memcpy(&word, entry + n, sizeof word);
        if ((word - 0x01010101u) & ~word & 0x80808080u) break;
    }
    while (n < limit && entry[n] != '\0') ++n;
    return n;
}

}  // namespace

bool IdListWalkHolds(const BYTE* block, size_t length, const char* hid, size_t hidLength)
{
    const char* entry = reinterpret_cast<const char*>(block);
    const char* end = entry + length;
    while (entry < end && *entry != '\0') {
        const size_t entryLength = EntryLength(entry, static_cast<size_t>(end - entry));
        if (entryLength == hidLength) {
            size_t i = 0;
            while (i < hidLength && AsciiLower(entry[i]) == AsciiLower(hid[i])) ++i;
            if (i == hidLength) return true;
        }
        entry += entryLength + 1;
    }
    return false;
}

// Bit k is set when bytes[k] and bytes[k + distance] are both zero, for 16 k.
__attribute__((target("sse2"))) inline std::uint32_t ZeroPairs16(const BYTE* bytes, size_t distance)
{
    const __m128i here = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes));
    const __m128i there = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + distance));
    return static_cast<std::uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(_mm_or_si128(here, there), _mm_setzero_si128())));
}

// An entry can be hidLength bytes long when it is the first and a zero or the
// list's end lies at hidLength, or when a zero lies hidLength + 1 bytes before
// another zero or before the list's end. Reads up to 16 bytes beyond the list.
__attribute__((target("sse2"))) bool IdListMayHold(const BYTE* block, size_t length, size_t hidLength)
{
    if (hidLength > length) return false;
    if (hidLength == length || block[hidLength] == 0) return true;
    const size_t distance = hidLength + 1;
    if (distance > length) return false;
    if (block[length - distance] == 0) return true;

    // Sixteen positions at a time: a zero here and a zero `distance` further on.
    // The last sixteen end at the last position, overlapping the ones before.
    const size_t positions = length - distance;
    if (positions < 16)
        return positions != 0 && (ZeroPairs16(block, distance) & ((std::uint32_t(1) << positions) - 1)) != 0;
    for (size_t at = 0; at + 16 < positions; at += 16)
        if (ZeroPairs16(block + at, distance)) return true;
    if (ZeroPairs16(block + positions - 16, distance)) return true;
    return false;
}

IdListSearch::IdListSearch(const char* hid)
    : m_hid(hid), m_hidLength(std::strlen(hid)), m_sse2(ProcessorHasSse2())
{
}
