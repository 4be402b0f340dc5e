/*
 * Parses the leading options into EngineOptions and finds where the action words begin. The two
 * plain flags are handled directly; the others are looked up in kValueOptions, whose member
 * pointers say which flag and which text to set. Parsing stops at the first error, leaving the
 * options read so far in place.
 */
#include "engine/engine_options.h"
#include <cstring>
#include "engine/engine_output.h"

namespace {
// An option that takes the next argument, unchanged, as its value.
struct ValueOption {
    const char* word;
    const char* valueName;           // named in the error when the value is missing
    bool EngineOptions::*given;
    CCString EngineOptions::*text;   // where the value goes; none for the start level
};
// A null text pointer marks the option whose value is a word to translate, so a new option with
// plain text needs only a row here.
const ValueOption kValueOptions[] = {
    { "-log", "a filename", &EngineOptions::hasLog, &EngineOptions::log },
    { "-inf", "a filename", &EngineOptions::hasInf, &EngineOptions::inf },
    { "-name", "a name", &EngineOptions::hasName, &EngineOptions::name },
    { "-startup", "a startup level", &EngineOptions::hasStartup, nullptr },
    { "-file", "a filename", &EngineOptions::hasFile, &EngineOptions::file },
};

struct StartLevel {
    const char* word;
    int level;
};
// The Windows service start types.
const StartLevel kStartLevels[] = {
    { "boot", 0 }, { "system", 1 }, { "automatic", 2 }, { "demand", 3 }, { "disabled", 4 },
};

bool Is(const char* arg, const char* option)
{
    return _stricmp(arg, option) == 0;
}

const ValueOption* FindValueOption(const char* arg)
{
    for (const ValueOption& option : kValueOptions)
        if (Is(arg, option.word)) return &option;
    return nullptr;
}

// -1 when the word is none of the start types.
int StartLevelOf(const char* word)
{
    for (const StartLevel& level : kStartLevels)
        if (Is(word, level.word)) return level.level;
    return -1;
}
}  // namespace

bool ParseEngineOptions(int argc, char** argv, EngineOptions& options)
{
    int i = 1;
    // The first argument without a leading dash ends the options, and so does an empty one. For
    // "-name foo install", the value moves i to 2, the loop moves it to 3, and firstAction becomes
    // 3.
    for (; i < argc && argv[i][0] == '-'; ++i) {
        const char* arg = argv[i];
        if (Is(arg, "-silent")) {
            g_bSilent = true;
            continue;
        }
        if (Is(arg, "-vxd")) {
            options.vxd = true;
            continue;
        }
        const ValueOption* option = FindValueOption(arg);
        if (!option) {
            ReportError("unknown option %s\n", arg);
            return false;
        }
        if (i + 1 >= argc) {
            ReportError("Please specify %s after the '%s' option\n", option->valueName, option->word);
            return false;
        }
        // The value is not examined, so "-name -silent" sets the name to "-silent" and does not
        // silence anything. When an option is repeated, the last value stays.
        const char* value = argv[++i];
        options.*option->given = true;
        if (option->text) {
            options.*option->text = value;
            continue;
        }
        options.startup = StartLevelOf(value);
        // A mistyped level must be refused here: -1 also stands for "no level given", and
        // FillDriverNames would quietly turn it into 2.
        if (options.startup < 0) {
            ReportError("Please specify one of those values after the '-startup' option\n"
                        "  boot, system, automatic, demand, disabled\n");
            return false;
        }
    }
    options.firstAction = i;
    return true;
}
