#include "engine/engine_options.h"
#include <cstring>
#include "engine/engine_output.h"

namespace {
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
}

bool ParseEngineOptions(int argc, char** argv, EngineOptions& options)
{
    int i = 1;
    for (; i < argc && argv[i][0] == '-'; ++i) {
        const char* arg = argv[i];
        const bool last = i + 1 >= argc;
        if (Is(arg, "-silent")) {
            g_bSilent = true;
        } else if (Is(arg, "-vxd")) {
            options.vxd = true;
        } else if (Is(arg, "-log")) {
            if (last) {
                ReportError("Please specify a filename after the '-log' option\n");
                return false;
            }
            options.hasLog = true;
            options.log = argv[++i];
        } else if (Is(arg, "-inf")) {
            if (last) {
                ReportError("Please specify a filename after the '-inf' option\n");
                return false;
            }
            options.hasInf = true;
            options.inf = argv[++i];
        } else if (Is(arg, "-name")) {
            if (last) {
                ReportError("Please specify a name after the '-name' option\n");
                return false;
            }
            options.hasName = true;
            options.name = argv[++i];
        } else if (Is(arg, "-startup")) {
            if (last) {
                ReportError("Please specify a startup level after the '-startup' option\n");
                return false;
            }
            const char* word = argv[++i];
            options.hasStartup = true;
            options.startup = -1;
            for (const StartLevel& level : kStartLevels)
                if (Is(word, level.word)) options.startup = level.level;
            if (options.startup < 0) {
                ReportError("Please specify one of those values after the '-startup' option\n"
                            "  boot, system, automatic, demand, disabled\n");
                return false;
            }
        } else if (Is(arg, "-file")) {
            if (last) {
                ReportError("Please specify a filename after the '-file' option\n");
                return false;
            }
            options.hasFile = true;
            options.file = argv[++i];
        } else {
            ReportError("unknown option %s\n", arg);
            return false;
        }
    }
    options.firstAction = i;
    return true;
}
