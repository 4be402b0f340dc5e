#include "install/id_search.h"
#include <cstring>

namespace {
const char kNewId[] = "VID_5F3C&PID_0101";
const char kOldId[] = "VID_0471&PID_0222";
const unsigned char kNewIdBit = 0x01;
const unsigned char kOldIdBit = 0x80;
}  // namespace

bool ContainsHardwareId(const unsigned char* content, std::size_t length, const char* id)
{
    const std::size_t idLength = std::strlen(id);
    for (std::size_t start = 0; start < length && idLength <= length - start; ++start) {
        std::size_t k = 0;
        for (; k < idLength; ++k) {
            unsigned char b = content[start + k];
            if (b >= 0x60) b &= static_cast<unsigned char>(~0x20);
            if (id[k] != '?' && b != static_cast<unsigned char>(id[k])) break;
        }
        if (k == idLength) return true;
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
