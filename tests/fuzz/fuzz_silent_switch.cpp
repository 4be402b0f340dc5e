// The unattended switch on arbitrary command-line tails: which launch a tail
// is, and the log path it names, checked against properties every tail must
// keep. Input: a tail; the same bytes are also tried as a log path.
#include <cstdint>
#include <cstdlib>
#include <string>
#include "app/silent_switch.h"

namespace {
void Check(bool condition)
{
    if (!condition) std::abort();
}

bool IsBlank(char c)
{
    return c == ' ' || c == '\t';
}

std::string UpperAscii(std::string text)
{
    for (char& c : text)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return text;
}

bool SameResult(const SilentSwitch& a, const SilentSwitch& b)
{
    return a.kind == b.kind && a.logPath == b.logPath;
}

void CheckTail(const std::string& tail)
{
    const SilentSwitch result = ParseSilentSwitch(tail);
    std::size_t at = 0;
    while (at < tail.size() && IsBlank(tail[at])) ++at;
    const bool startsWithS = at + 1 < tail.size() && tail[at] == '/' && (tail[at + 1] == 's' || tail[at + 1] == 'S');
    // Only a tail that starts with /S is ours; every other keeps its meaning.
    Check((result.kind == SilentSwitch::NotSilent) == !startsWithS);
    if (result.kind != SilentSwitch::Silent) Check(result.logPath.empty());
    if (!result.logPath.empty()) {
        Check(result.logPath.find('"') == std::string::npos);
        Check(tail.find(result.logPath) != std::string::npos);
        // The same path, given again in each accepted form, comes back whole.
        Check(ParseSilentSwitch("/s /log=\"" + result.logPath + "\"").logPath == result.logPath);
        Check(ParseSilentSwitch("/SILENT \"/LOG=" + result.logPath + "\"  ").logPath == result.logPath);
        if (!IsBlank(result.logPath.front()) && !IsBlank(result.logPath.back()))
            Check(ParseSilentSwitch("/S /Log=" + result.logPath).logPath == result.logPath);
    }
    // Letter case and blanks in front change nothing but the path's own letters.
    Check(ParseSilentSwitch(UpperAscii(tail)).kind == result.kind);
    Check(SameResult(ParseSilentSwitch(" \t" + tail), result));
}

void CheckPath(const std::string& path)
{
    const SilentSwitch quoted = ParseSilentSwitch("/S /LOG=\"" + path + "\"");
    const bool usable = !path.empty() && path.find('"') == std::string::npos;
    Check(quoted.kind == (usable ? SilentSwitch::Silent : SilentSwitch::Malformed));
    if (usable) Check(quoted.logPath == path);
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string input(reinterpret_cast<const char*>(data), size);
    CheckTail(input);
    CheckPath(input);
    return 0;
}
