/*
 * Recognises the removal word at the start of the command-line tail and leaves the rest to
 * ParseSilentSwitch, so both unattended runs accept the same log forms. A tail without the exact
 * word stays NotUninstall and can be tried as another kind of launch.
 */
#include "app/uninstall_switch.h"
#include "app/silent_switch.h"

namespace {

const char kWord[] = "/UNINSTALL";

bool IsBlank(char c)
{
    return c == ' ' || c == '\t';
}

char Upper(char c)
{
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

}  // namespace

UninstallSwitch ParseUninstallSwitch(const std::string& tail)
{
    UninstallSwitch result;
    std::size_t at = 0;
    while (at < tail.size() && IsBlank(tail[at])) ++at;
    // Both indexes advance together, so after a full match `at` stands just past the word, at most
    // at the end of the tail, where substr is still valid and gives an empty rest.
    for (std::size_t i = 0; kWord[i]; ++i, ++at)
        if (at >= tail.size() || Upper(tail[at]) != kWord[i]) return result;
    // The word must end there: "/UNINSTALLER" is another word.
    if (at < tail.size() && !IsBlank(tail[at])) return result;

    const std::string rest = tail.substr(at);
    if (rest.find_first_not_of(" \t") == std::string::npos) {
        result.kind = UninstallSwitch::Interactive;
        return result;
    }
    const SilentSwitch silent = ParseSilentSwitch(rest);
    // NotSilent counts as malformed here as well: in "/UNINSTALL /X" the removal word was given,
    // so the line must not pass for an ordinary launch.
    if (silent.kind != SilentSwitch::Silent) {
        result.kind = UninstallSwitch::Malformed;
        return result;
    }
    result.kind = UninstallSwitch::Silent;
    result.logPath = silent.logPath;
    return result;
}
