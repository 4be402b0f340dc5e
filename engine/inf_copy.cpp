#include "engine/device_ops.h"
#include <windows.h>
#include <cstdarg>
#include <cstring>
#include <string>
#include "platform/platform.h"
#include "platform/process_kind.h"
#include "engine/engine_output.h"
#include "framework/handles.h"

namespace {
// An INF is a small text; anything bigger is no INF of ours.
const DWORD kMaxInfSize = 16 * 1024 * 1024;

// The whole content of a file; 0, or the error that stopped the reading.
// Shared for reading and writing, so that a copy Windows holds open is still
// read; nothing is written.
DWORD ReadWholeFile(const std::string& path, std::string& content)
{
    ScopedHandle file(::CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                    OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file) return ::GetLastError();
    DWORD high = 0;
    const DWORD size = ::GetFileSize(file.Get(), &high);
    if (size == INVALID_FILE_SIZE) return ::GetLastError() != NO_ERROR ? ::GetLastError() : ERROR_FILE_TOO_LARGE;
    if (high != 0 || size > kMaxInfSize) return ERROR_FILE_TOO_LARGE;
    content.assign(size, '\0');
    DWORD read = 0;
    if (size != 0 && !::ReadFile(file.Get(), &content[0], size, &read, nullptr)) return ::GetLastError();
    content.resize(read);
    return 0;
}

// The text after the last '\\', '/' or ':' of a path.
std::string FileNamePart(const std::string& path)
{
    const size_t separator = path.find_last_of("\\/:");
    return separator == std::string::npos ? path : path.substr(separator + 1);
}

// "oem" + digits + ".inf", the name Windows 2000 and later give an INF copy.
bool IsNumberedCopyName(const char* name)
{
    if (_strnicmp(name, "oem", 3) != 0) return false;
    const char* digit = name + 3;
    const char* end = digit;
    while (*end >= '0' && *end <= '9') ++end;
    return end != digit && _stricmp(end, ".inf") == 0;
}

// A failure of the deletion: tolerated without a word for a 32-bit program on
// 64-bit Windows, which may not delete what the system staged there; reported
// everywhere else, by a native 64-bit program too.
bool Failed(const char* format, ...) KV_PRINTF(1, 2);
bool Failed(const char* format, ...)
{
    if (RunsUnderWow64()) return true;
    CCString message;
    va_list args;
    va_start(args, format);
    message.FormatV(format, args);
    va_end(args);
    AppendEngineError("%s", message.c_str());
    return false;
}
}

// The INF folder's copy of an INF is the file there with the same content:
// Windows 2000 and later name it oemN.inf, older setups and Wine keep the
// INF's own name. Only names listed in the INF folder are considered, so no
// path given by the caller can reach outside it, and a file with other
// content (a system INF that shares the name) is never touched.
bool DeleteInfCopy(const char* infPath)
{
    char windows[259] = {};
    const UINT length = ::GetWindowsDirectoryA(windows, sizeof windows);
    if (length == 0 || length >= sizeof windows) {
        AppendEngineError("inf copy cannot be deleted, error getting windows directory: %s\n",
                          LastErrorText().c_str());
        return false;
    }
    const std::string source = WithBackslashes(infPath);
    std::string content;
    if (const DWORD error = ReadWholeFile(source, content))
        return Failed("inf copy cannot be deleted, error reading the file %s: %s\n", source.c_str(),
                      ErrorText(error).c_str());

    const std::string folder = std::string(windows) + "\\INF\\";
    const std::string ownName = FileNamePart(source);
    WIN32_FIND_DATAA found = {};
    ScopedFind search(::FindFirstFileA((folder + "*").c_str(), &found));
    if (!search) return true;
    do {
        if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) continue;
        if (!IsNumberedCopyName(found.cFileName) && _stricmp(found.cFileName, ownName.c_str()) != 0) continue;
        if (found.nFileSizeHigh != 0 || found.nFileSizeLow != content.size()) continue;
        const std::string copy = folder + found.cFileName;
        std::string candidate;
        if (ReadWholeFile(copy, candidate) != 0 || candidate != content) continue;
        if (!::DeleteFileA(copy.c_str())) {
            const DWORD error = ::GetLastError();
            if (!Failed("inf copy cannot be deleted, error deleting the file %s: %s\n", copy.c_str(),
                        ErrorText(error).c_str()))
                return false;
            continue;
        }
        // Windows keeps a precompiled PNF beside every INF it has read.
        ::DeleteFileA((copy.substr(0, copy.size() - 3) + "PNF").c_str());
    } while (::FindNextFileA(search.Get(), &found));
    return true;
}
