#include "app/hand_over.h"
#include <string>
#include "app/command_tail.h"
#include "app/silent_exit_codes.h"
#include "framework/handles.h"
#include "framework/seam.h"
#include "install/kept_copy.h"
#include "platform/native_program.h"

bool RunHandedOver(DWORD& exitCode)
{
    if (!HandsOverToNativeProgram()) return false;
    const std::string native = NativeProgramBeside(RunningProgramFile());
    if (native.empty()) return false;

    // The arguments exactly as given, behind the native program's own name,
    // quoted: its folder may hold blanks, and the program finds its arguments
    // after the first blank outside quotes.
    const std::string tail = CommandLineTail(g_Win.GetCommandLineA());
    std::string commandLine = "\"" + native + "\"" + (tail.empty() ? "" : " " + tail);

    // The window state the program was started with (minimised, hidden)
    // applies to the native program's panels.
    STARTUPINFOA given = {};
    given.cb = sizeof given;
    ::GetStartupInfoA(&given);
    STARTUPINFOA startup = {};
    startup.cb = sizeof startup;
    if (given.dwFlags & STARTF_USESHOWWINDOW) {
        startup.dwFlags = STARTF_USESHOWWINDOW;
        startup.wShowWindow = given.wShowWindow;
    }

    // By its full path, never searched for: the native program is the one in
    // this program's own folder.
    PROCESS_INFORMATION started = {};
    if (!::CreateProcessA(native.c_str(), &commandLine[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                         &started))
        return false;
    ScopedHandle process(started.hProcess);
    ScopedHandle thread(started.hThread);

    ::WaitForSingleObject(process.Get(), INFINITE);
    // The run has happened; an exit code that cannot be read is reported as a
    // failed one rather than as a success.
    if (!::GetExitCodeProcess(process.Get(), &exitCode)) exitCode = ExitInstallFailed;
    return true;
}
