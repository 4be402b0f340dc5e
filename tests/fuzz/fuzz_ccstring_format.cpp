// The engine string with outside texts as arguments: formats that take the
// text, a width from the input (up to past the cut), arguments that point into
// the string's own text, and the pieces built from it. Checked against
// std::string. Input: byte 0 the operation, bytes 1-2 a width, then the text.
#include <cstdint>
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>
#include "engine/ccstring.h"

namespace {
void Check(bool condition)
{
    if (!condition) std::abort();
}

void CheckSame(const CCString& s, const std::string& expected)
{
    const std::string cut = expected.substr(0, CCString::kMaxFormat);
    Check(s.Length() == static_cast<int>(std::strlen(s.c_str())));
    Check(cut == s.c_str());
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 3) return 0;
    const int op = data[0] % 6;
    const int width = (data[1] | (data[2] << 8)) * 4;  // up to about twice the cut
    std::string text(reinterpret_cast<const char*>(data + 3), size - 3);
    text = text.substr(0, std::strlen(text.c_str()));

    CCString s(text.c_str());
    CheckSame(s, text);
    switch (op) {
    case 0:
        s.Format("%s", text.c_str());
        CheckSame(s, text);
        break;
    case 1:
        s.Format("[%*s]", width, text.c_str());
        CheckSame(s, "[" + std::string(width > static_cast<int>(text.size()) ? width - text.size() : 0, ' ') + text + "]");
        break;
    case 2:  // the string's own text, and a part of it, as arguments
        s.Format("%s|%s|%d", s.c_str(), s.c_str() + text.size() / 2, width);
        CheckSame(s, text + "|" + text.substr(text.size() / 2) + "|" + std::to_string(width));
        break;
    case 3: {
        const CCString mid = s.Mid(width % 300 - 20, data[1] % 64 - 8);
        const int start = std::max(0, width % 300 - 20);
        const int count = data[1] % 64 - 8;
        const std::string expected =
            (start >= static_cast<int>(text.size()) || count <= 0) ? std::string() : text.substr(start, count);
        CheckSame(mid, expected);
        break;
    }
    case 4:
        s += s.c_str() + text.size() / 3;
        s += s;
        {
            const std::string once = text + text.substr(text.size() / 3);
            CheckSame(s, once + once);
        }
        break;
    default:
        for (int i = 0; i < (data[1] % 8); ++i) s.Format("%s%s", s.c_str(), text.c_str());
        {
            std::string expected = text;
            for (int i = 0; i < (data[1] % 8); ++i) expected = (expected + text).substr(0, CCString::kMaxFormat);
            CheckSame(s, expected);
        }
        break;
    }
    CCString copy = s;
    copy = copy.c_str();
    Check(copy == s.c_str());
    return 0;
}
