/*
 * Decides whether this program runs as a 32-bit one on x64 Windows, and finds the 64-bit program
 * in the same folder.
 */
#include "platform/native_program.h"
#include <windows.h>
#include "platform/process_kind.h"
#include "platform/processor.h"

const char kNativeProgramName[] = "Korvel64.exe";

bool HandsOverToNativeProgram()
{
    return RunsUnderWow64() && GetNativeProcessor() == NativeProcessor::Amd64;
}

std::string NativeProgramBeside(const std::string& programFile)
{
    const size_t slash = programFile.find_last_of("\\/");
    if (slash == std::string::npos) return std::string();
    const std::string native = programFile.substr(0, slash + 1) + kNativeProgramName;
    const DWORD attributes = ::GetFileAttributesA(native.c_str());
    // A folder with the program's name cannot be started, so it counts as absent.
    if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_DIRECTORY)) return std::string();
    return native;
}
