#include "engine/engine_main.h"
#include <memory>
#include <new>
#include "platform/platform.h"
#include "engine/engine_log.h"
#include "engine/engine_model.h"
#include "engine/engine_output.h"
#include "engine/signature_errors.h"
#include "engine/usage_text.h"

bool g_bRebootRequired = false;

namespace {
struct Action {
    const char* word;
    int (CDriver::*operation)();
};
// The entries point to members of CDriver, and calls through them dispatch virtually, so one table
// serves all the driver models.
const Action kActions[] = {
    { "install", &CDriver::Install }, { "update", &CDriver::Update }, { "uninstall", &CDriver::Uninstall },
    { "enable", &CDriver::Enable },   { "disable", &CDriver::Disable }, { "create", &CDriver::Create },
    { "delete", &CDriver::Delete },   { "start", &CDriver::Start },   { "stop", &CDriver::Stop },
};

const Action* FindAction(const char* word)
{
    for (const Action& action : kActions)
        if (_stricmp(word, action.word) == 0) return &action;
    return nullptr;
}

// Runs the action words in order; a failure stops the rest.
int RunActions(CDriver& driver, int first, int argc, char** argv)
{
    // This value is returned if no word is recognised, so a line of unknown words alone counts as
    // failed.
    int result = ACTION_FAILED;
    for (int i = first; i < argc; ++i) {
        const Action* action = FindAction(argv[i]);
        if (!action) {
            ReportError("Invalid parameter %s\n", argv[i]);
            continue;
        }
        // The result is that of the last recognised word. For "stop delete start" with a failing
        // delete, the loop breaks at the second word and start never runs. An unsupported action
        // is reported, but the words after it still run.
        result = (driver.*action->operation)();
        if (result == ACTION_FAILED) {
            ReportError("Failed trying to %s the driver\n", argv[i]);
            break;
        }
        if (result == ACTION_UNSUPPORTED) ReportError("%s: unsupported action for this driver\n", argv[i]);
    }
    return result;
}

// Creates the driver object, initialises it and runs the actions.
int RunDriver(DriverModel model, const EngineOptions& options, int argc, char** argv)
{
    std::unique_ptr<CDriver> driver;
    try {
        driver = MakeDriver(model, options);
    } catch (const std::bad_alloc&) {
        ReportError("Creating driver failed\n");
        return ACTION_FAILED;
    }
    if (!driver->Init()) {
        ReportError("Initializing driver failed\n");
        return ACTION_FAILED;
    }
    return RunActions(*driver, options.firstAction, argc, argv);
}

// The model has to be known first, because the INF-based one needs no names. With only "-name foo"
// after the program name, argc and firstAction are both 3, so there is no action to run and the
// call fails before a driver is created.
int RunWithOptions(int code, EngineOptions& options, int argc, char** argv)
{
    const DriverModel model = ChooseModel(code, options);
    if (model == DriverModel::None) return ACTION_FAILED;
    if (model != DriverModel::Wdm && !FillDriverNames(code, options)) return ACTION_FAILED;
    if (options.firstAction >= argc) return ACTION_FAILED;
    return RunDriver(model, options, argc, argv);
}
}

int RunEngineMain(int argc, char** argv)
{
    g_bRebootRequired = false;
    ClearSignatureRefusal();
    const int code = GetWindowsCode();
    if (code == 3 || code == 4) {
        ReportError("Use osreg16.exe on this operating system\n");
        return -1;
    }
    if (argc == 1) {
        ShowUsageText(argv[0]);
        return STATUS_SUCCESS;
    }
    EngineOptions options;
    if (!ParseEngineOptions(argc, argv, options)) return STATUS_FAILURE;
    if (options.hasLog) LogCommandLine(options.log.c_str(), argc, argv);

    const int result = RunWithOptions(code, options, argc, argv);
    // A failure stays a failure; a restart requested on the way is still
    // readable in g_bRebootRequired.
    const int status = result == ACTION_FAILED ? STATUS_FAILURE
                       : g_bRebootRequired     ? STATUS_REBOOT_REQUIRED
                                               : STATUS_SUCCESS;
    LogStatus(status);
    return status;
}
