/*
 * Reads the unattended switch from the command-line tail by moving one index from left to right.
 * The first word decides whether this is an unattended launch at all; what follows must then be
 * nothing or one log switch. The result becomes Malformed as soon as "/S" is seen and turns Silent
 * only when the whole tail has been accepted, so each early return after that point is a refusal.
 */
#include "app/silent_switch.h"

namespace {

bool IsBlank(char c)
{
    return c == ' ' || c == '\t';
}

// Converts ASCII letters only and ignores the locale, so other bytes compare as they stand.
char Upper(char c)
{
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

// Whether text[at...] begins with `word` (upper case), whatever the letter case.
bool StartsWithWord(const std::string& text, std::size_t at, const char* word)
{
    for (std::size_t i = 0; word[i]; ++i)
        if (at + i >= text.size() || Upper(text[at + i]) != word[i]) return false;
    return true;
}

std::size_t SkipBlanks(const std::string& text, std::size_t at)
{
    while (at < text.size() && IsBlank(text[at])) ++at;
    return at;
}

bool OnlyBlanksFrom(const std::string& text, std::size_t at)
{
    return SkipBlanks(text, at) == text.size();
}

// The log path of "/LOG=..." from `at` (just past the '='); false when malformed.
bool ReadLogPath(const std::string& text, std::size_t at, bool switchQuoted, std::string& path)
{
    // With the whole switch quoted, the opening quote was already passed before "/LOG=" and `at`
    // is on the path itself. With only the path quoted, `at` is on the quote and must step over
    // it. Either way one closing quote ends the path, and only blanks may follow.
    if (switchQuoted || (at < text.size() && text[at] == '"')) {
        if (!switchQuoted) ++at;
        const std::size_t close = text.find('"', at);
        if (close == std::string::npos || !OnlyBlanksFrom(text, close + 1)) return false;
        path = text.substr(at, close - at);
    } else {
        // Without quotes the path runs to the end of the line: inner blanks stay and trailing ones
        // go, so "/LOG=C:\a b.txt  " gives "C:\a b.txt". A quote anywhere in it is refused.
        std::size_t end = text.size();
        while (end > at && IsBlank(text[end - 1])) --end;
        path = text.substr(at, end - at);
        if (path.find('"') != std::string::npos) return false;
    }
    return !path.empty();
}

}  // namespace

SilentSwitch ParseSilentSwitch(const std::string& tail)
{
    SilentSwitch result;
    std::size_t at = SkipBlanks(tail, 0);
    // A prefix test only: "/SETUP" passes here too and is then refused by its length of 6.
    if (!StartsWithWord(tail, at, "/S")) return result;

    result.kind = SilentSwitch::Malformed;
    std::size_t wordEnd = at;
    while (wordEnd < tail.size() && !IsBlank(tail[wordEnd])) ++wordEnd;
    const std::size_t wordLength = wordEnd - at;
    // The lengths are those of "/S" (2) and "/SILENT" (7). Checking them rejects longer words such
    // as "/S/LOG=x", where the blank is lacking.
    const bool silentWord = (wordLength == 2) || (wordLength == 7 && StartsWithWord(tail, at, "/SILENT"));
    if (!silentWord) return result;

    at = SkipBlanks(tail, wordEnd);
    if (at == tail.size()) {
        result.kind = SilentSwitch::Silent;
        return result;
    }
    const bool switchQuoted = tail[at] == '"';
    if (switchQuoted) ++at;
    if (!StartsWithWord(tail, at, "/LOG=")) return result;
    if (!ReadLogPath(tail, at + 5, switchQuoted, result.logPath)) {
        // ReadLogPath may have filled the path before it found the fault, as with a stray quote,
        // so a refused switch must not hand it on.
        result.logPath.clear();
        return result;
    }
    result.kind = SilentSwitch::Silent;
    return result;
}
