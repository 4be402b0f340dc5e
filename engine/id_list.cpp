/*
 * Searches a zero-separated id list, folding case for A to Z alone so that the result does not
 * depend on the locale.
 */
#include "engine/id_list.h"
#include <cstring>

namespace {
char AsciiLower(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c + ('a' - 'A')) : c;
}
}  // namespace

bool IdListHolds(const BYTE* list, size_t length, const char* hid)
{
    const char* entry = reinterpret_cast<const char*>(list);
    const char* const end = entry + length;
    const size_t hidLength = std::strlen(hid);
    while (entry < end && *entry != '\0') {
        size_t entryLength = 0;
        while (entry + entryLength < end && entry[entryLength] != '\0') ++entryLength;
        // Comparing lengths first keeps a mere prefix from matching and keeps entry[i] inside the
        // list.
        if (entryLength == hidLength) {
            size_t i = 0;
            while (i < hidLength && AsciiLower(entry[i]) == AsciiLower(hid[i])) ++i;
            if (i == hidLength) return true;
        }
        // Skips the zero too: in "AB\0CD\0\0" entry goes from offset 0 to 3, then 6, where the
        // empty entry ends the loop.
        entry += entryLength + 1;
    }
    return false;
}
