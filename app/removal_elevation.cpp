#include "app/removal_elevation.h"
#include <shellapi.h>
#include "framework/handles.h"
#include "framework/seam.h"
#include "framework/system_library.h"
#include "install/kept_copy.h"

namespace {

// Held by the run that asks while it waits: the run Windows starts for it
// sees it and, should it still lack the rights, does not ask again.
const char kAskedMarker[] = "Local\\Vexo_USB_Removal_Elevation";

ElevationResult Refused(DWORD error)
{
    ElevationResult result;
    result.outcome = Elevation::Refused;
    result.error = error;
    return result;
}

}  // namespace

ElevationResult RunRemovalElevated(const std::string& switches)
{
    ScopedHandle marker(g_Win.CreateEventA(nullptr, TRUE, FALSE, kAskedMarker));
    if (!marker || ::GetLastError() == ERROR_ALREADY_EXISTS) return ElevationResult();

    // The shell is no import of the program: Windows 98 must still start it.
    ScopedModule shell(LoadSystemLibrary("shell32.dll"));
    if (!shell.Get()) return Refused(::GetLastError());
    decltype(&::ShellExecuteExA) execute = nullptr;
    if (!BindEntry(execute, shell.Get(), "ShellExecuteExA")) return Refused(::GetLastError());

    const std::string program = RunningProgramFile();
    if (program.empty()) return Refused(ERROR_FILE_NOT_FOUND);
    char folder[MAX_PATH] = {};
    const DWORD length = ::GetCurrentDirectoryA(sizeof folder, folder);
    SHELLEXECUTEINFOA info = {};
    info.cbSize = sizeof info;
    info.fMask = SEE_MASK_NOCLOSEPROCESS | SEE_MASK_FLAG_NO_UI | SEE_MASK_NOASYNC;
    info.lpVerb = "runas";
    info.lpFile = program.c_str();
    info.lpParameters = switches.c_str();
    info.lpDirectory = length > 0 && length < sizeof folder ? folder : nullptr;
    info.nShow = SW_SHOWNORMAL;
    if (!execute(&info)) return Refused(::GetLastError());
    ScopedHandle process(info.hProcess);
    if (!process) return Refused(ERROR_INVALID_HANDLE);

    ElevationResult result;
    result.outcome = Elevation::Ran;
    if (::WaitForSingleObject(process.Get(), INFINITE) != WAIT_OBJECT_0 ||
        !::GetExitCodeProcess(process.Get(), &result.exitCode))
        return Refused(::GetLastError());
    return result;
}
