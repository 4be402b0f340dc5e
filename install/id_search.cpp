#include "install/id_search.h"
#include <cstdint>
#include <cstring>
#include "install/product_files.h"

namespace {
const char* const kNewId = kHardwareId;
const char* const kOldId = kOldHardwareId;
const unsigned char kNewIdBit = 0x01;
const unsigned char kOldIdBit = 0x80;

unsigned char Folded(unsigned char b)
{
    return b >= 0x60 ? static_cast<unsigned char>(b & ~0x20) : b;
}

bool MatchesAt(const unsigned char* at, const char* id, std::size_t idLength)
{
    for (std::size_t k = 0; k < idLength; ++k)
        if (id[k] != '?' && Folded(at[k]) != static_cast<unsigned char>(id[k])) return false;
    return true;
}

bool IsUpperLetter(unsigned char c)
{
    return c >= 'A' && c <= 'Z';
}

// The first position in [from, end) whose byte folds to `first`, or `end`.
// INF folders hold thousands of files, each read whole: for a letter (the
// bytes c and c | 0x20 fold to it) four bytes are tested at once.
std::size_t NextCandidate(const unsigned char* content, std::size_t from, std::size_t end, unsigned char first)
{
    if (first == '?') return from;
    if (IsUpperLetter(first)) {
        const std::uint32_t ones = 0x01010101u, highs = 0x80808080u;
        const std::uint32_t lower = ones * static_cast<unsigned char>(first | 0x20);
        for (; from + 4 <= end; from += 4) {
            std::uint32_t word;
            std::memcpy(&word, content + from, sizeof word);
            const std::uint32_t diff = (word | (ones * 0x20)) ^ lower;
            if ((diff - ones) & ~diff & highs) break;
        }
    }
    for (; from < end; ++from)
        if (Folded(content[from]) == first) return from;
    return end;
}
}  // namespace

bool ContainsHardwareId(const unsigned char* content, std::size_t length, const char* id)
{
    const std::size_t idLength = std::strlen(id);
    if (length == 0 || idLength > length) return false;
    if (idLength == 0) return true;
    const std::size_t end = length - idLength + 1;  // one past the last possible start
    const unsigned char first = static_cast<unsigned char>(id[0]);
    for (std::size_t start = NextCandidate(content, 0, end, first); start < end;
         start = NextCandidate(content, start + 1, end, first)) {
        if (MatchesAt(content + start, id, idLength)) return true;
    }
    return false;
}

unsigned char MatchProductIds(const unsigned char* content, std::size_t length)
{
    unsigned char result = 0;
    if (ContainsHardwareId(content, length, kNewId)) result |= kNewIdBit;
    if (ContainsHardwareId(content, length, kOldId)) result |= kOldIdBit;
    return result;
}
