// The hardware-id search of the probe and of the removal over arbitrary file
// contents, checked against a plain reading. Input: byte 0 the length of an
// id of the input's own (with '?' for any byte), the id, then the content,
// which sits in a block of exactly its size.
#include <cstdint>
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>
#include "install/id_search.h"

namespace {
unsigned char Folded(unsigned char b)
{
    return b >= 0x60 ? static_cast<unsigned char>(b & ~0x20) : b;
}

bool PlainContains(const std::vector<unsigned char>& content, const std::string& id)
{
    if (id.size() > content.size()) return false;
    for (std::size_t start = 0; start + id.size() <= content.size(); ++start) {
        bool all = true;
        for (std::size_t k = 0; k < id.size() && all; ++k)
            all = id[k] == '?' || Folded(content[start + k]) == static_cast<unsigned char>(id[k]);
        if (all) return true;
    }
    return false;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 1) return 0;
    const std::size_t idLength = std::min<std::size_t>(data[0] % 24, size - 1);
    std::string id(reinterpret_cast<const char*>(data + 1), idLength);
    id = id.substr(0, std::strlen(id.c_str()));
    const std::vector<unsigned char> content(data + 1 + idLength, data + size);

    unsigned char* block = static_cast<unsigned char*>(std::malloc(content.size() + 1));
    if (!content.empty()) std::memcpy(block, content.data(), content.size());

    // The product's ids are never empty.
    if (!id.empty() && ContainsHardwareId(block, content.size(), id.c_str()) != PlainContains(content, id))
        std::abort();
    unsigned char expected = 0;
    if (PlainContains(content, "VID_5F3C&PID_0101")) expected |= 0x01;
    if (PlainContains(content, "VID_0471&PID_0222")) expected |= 0x80;
    if (MatchProductIds(block, content.size()) != expected) std::abort();
    std::free(block);
    return 0;
}
