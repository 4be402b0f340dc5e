/*
 * Launches the driven program and holds its process handle for everything done with it later.
 * Start builds a quoted command line and passes it to StartAs, which ends the earlier process,
 * converts the host paths and creates the new one. Running, WaitExit and Kill all work on that one
 * handle, which stays held after the process ends, so an exit code can still be read.
 */
#include "tools/uidriver/uidriver.h"
#include <vector>

namespace uid {

// The build gives host paths; Wine maps them to a drive letter (usually Z:).
// wine_get_dos_file_name exists only under Wine, so on Windows paths stay as given.
std::string WindowsPath(const std::string& path)
{
    if (path.empty() || path[0] != '/') return path;
    using ToDos = WCHAR* (CDECL*)(const char*);
    auto toDos = reinterpret_cast<ToDos>(reinterpret_cast<void*>(
        ::GetProcAddress(::GetModuleHandleA("kernel32.dll"), "wine_get_dos_file_name")));
    if (!toDos) return path;
    WCHAR* dos = toDos(path.c_str());
    if (!dos) return path;
    int n = ::WideCharToMultiByte(CP_ACP, 0, dos, -1, nullptr, 0, nullptr, nullptr);
    // With -1 as source length, n counts the terminating NUL: a path of 5 bytes gives 6, and the
    // resize drops it again. A failed conversion gives 0, and the one-byte buffer then ends as an
    // empty string.
    std::string out(n > 0 ? static_cast<size_t>(n) : 1, '\0');
    ::WideCharToMultiByte(CP_ACP, 0, dos, -1, &out[0], n, nullptr, nullptr);
    ::HeapFree(::GetProcessHeap(), 0, dos);
    out.resize(out.size() - 1);
    return out;
}

Program::~Program() { Kill(); }

bool Program::Start(const std::string& exePath, const std::string& args, const std::string& workDir)
{
    std::string line = "\"" + WindowsPath(exePath) + "\"";
    if (!args.empty()) line += " " + args;
    return StartAs(exePath, line, workDir);
}

bool Program::StartAs(const std::string& exePath, const std::string& line, const std::string& workDir)
{
    // Must come before m_process is replaced, or the earlier program would run on with no handle
    // left to end it.
    Kill();
    std::string exe = WindowsPath(exePath);
    std::string dir = WindowsPath(workDir);
    std::vector<char> cmd(line.begin(), line.end());
    cmd.push_back('\0');
    STARTUPINFOA si = {};
    si.cb = sizeof si;
    PROCESS_INFORMATION pi = {};
    if (!::CreateProcessA(exe.c_str(), cmd.data(), nullptr, nullptr, FALSE, 0, nullptr,
                          dir.empty() ? nullptr : dir.c_str(), &si, &pi))
        return false;
    ::CloseHandle(pi.hThread);
    m_process.Reset(pi.hProcess);
    m_pid = pi.dwProcessId;
    return true;
}

bool Program::Running() const
{
    return m_process.Valid() && ::WaitForSingleObject(m_process.Get(), 0) == WAIT_TIMEOUT;
}

bool Program::WaitExit(DWORD timeoutMs, DWORD* exitCode)
{
    if (!m_process.Valid()) return false;
    if (::WaitForSingleObject(m_process.Get(), ScaledTimeout(timeoutMs)) != WAIT_OBJECT_0) return false;
    if (exitCode) ::GetExitCodeProcess(m_process.Get(), exitCode);
    return true;
}

void Program::Kill()
{
    // TerminateProcess only starts the ending, so the wait lets the process be gone before the
    // caller goes on, for 5 seconds at most.
    if (Running()) {
        ::TerminateProcess(m_process.Get(), 0xDEAD);
        ::WaitForSingleObject(m_process.Get(), 5000);
    }
}

} // namespace uid
