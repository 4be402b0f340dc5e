/*
 * Puts the substitute driver's file in place, talks to its device and runs helper programs, and
 * undoes this through destructors. Services and images disappear with a delay after they are
 * stopped, so removal and opening poll with a time limit instead of trusting one call. A second
 * process can hold a device open, steered through its standard input and output pipes.
 */
#include "kdrivers/kdriver_support.h"
#include <vector>
#include "../tools/kdrivers/ostrand6_ioctl.h"

namespace {

const char kOstrandService[] = "Ostrand6";

// Service handles need CloseServiceHandle, not the CloseHandle that suits other kernel handles.
struct ServiceHandle {
    SC_HANDLE h;
    explicit ServiceHandle(SC_HANDLE handle) : h(handle) {}
    ~ServiceHandle() { if (h) CloseServiceHandle(h); }
    ServiceHandle(const ServiceHandle&) = delete;
    ServiceHandle& operator=(const ServiceHandle&) = delete;
};

}  // namespace

std::string KdriverFile(const char* name)
{
    std::string path = KV_KDRIVER_DIR "/";
    path += name;
    for (char& c : path)
        if (c == '/') c = '\\';
    return path;
}

int RunTool(const std::string& commandLine)
{
    // CreateProcessA takes a non-const command line, so it gets a terminated copy.
    std::vector<char> line(commandLine.begin(), commandLine.end());
    line.push_back('\0');
    STARTUPINFOA startup = {};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION info = {};
    if (!CreateProcessA(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &info))
        return -1;
    ScopedHandle process(info.hProcess);
    ScopedHandle thread(info.hThread);
    WaitForSingleObject(info.hProcess, INFINITE);
    DWORD code = 0;
    GetExitCodeProcess(info.hProcess, &code);
    return static_cast<int>(code);
}

std::string SystemDriversFolder()
{
    char folder[MAX_PATH];
    UINT n = GetSystemDirectoryA(folder, MAX_PATH);
    return std::string(folder, n) + "\\drivers\\";
}

// The folder must exist before the copy, and members initialise in declaration order. The copy
// refuses to overwrite: a file already there leaves m_bPlaced false, and the destructor then does
// not delete it.
OstrandFile::OstrandFile()
    : m_bMadeFolder(CreateDirectoryA(SystemDriversFolder().c_str(), nullptr) != FALSE),
      m_bPlaced(CopyFileA(KdriverFile("ostrand6.sys").c_str(), (SystemDriversFolder() + "OSTRAND6.SYS").c_str(),
                          TRUE) != FALSE)
{
}

OstrandFile::~OstrandFile()
{
    // The service goes first because a loaded driver keeps its image in use. The delete is then
    // retried for about a second (50 times 20 ms).
    RemoveService(kOstrandService);
    // The driver host may still hold the image for a moment after the stop.
    for (int i = 0; m_bPlaced && i < 50 && !DeleteFileA((SystemDriversFolder() + "OSTRAND6.SYS").c_str()); ++i)
        Sleep(20);
    if (m_bMadeFolder) RemoveDirectoryA(SystemDriversFolder().c_str());
}

bool RemoveService(const char* name)
{
    ServiceHandle manager(OpenSCManagerA(nullptr, nullptr, SC_MANAGER_ALL_ACCESS));
    if (!manager.h) return false;
    {
        ServiceHandle service(OpenServiceA(manager.h, name, SERVICE_ALL_ACCESS));
        // A service that never existed counts as removed; another reason for failing to open does
        // not.
        if (!service.h) return GetLastError() == ERROR_SERVICE_DOES_NOT_EXIST;
        SERVICE_STATUS status;
        ControlService(service.h, SERVICE_CONTROL_STOP, &status);
        DeleteService(service.h);
    }
    // The service goes once its last handle is closed and it has stopped.
    for (int i = 0; i < 100; ++i) {
        // Each probe closes its handle before the next one, as a handle kept open would itself
        // hold the deleted service in place.
        ServiceHandle again(OpenServiceA(manager.h, name, SERVICE_QUERY_STATUS));
        if (!again.h) return true;
        Sleep(20);
    }
    return false;
}

// 0 cannot be mistaken for a state, since the lowest one, SERVICE_STOPPED, is 1.
DWORD ServiceState(const char* name)
{
    ServiceHandle manager(OpenSCManagerA(nullptr, nullptr, SC_MANAGER_CONNECT));
    ServiceHandle service(manager.h ? OpenServiceA(manager.h, name, SERVICE_QUERY_STATUS) : nullptr);
    SERVICE_STATUS status = {};
    if (!service.h || !QueryServiceStatus(service.h, &status)) return 0;
    return status.dwCurrentState;
}

ScopedHandle OpenOstrand(DWORD waitMs)
{
    // The device is tried before the time is checked, so waitMs 0 still makes one attempt. With
    // 25, the tries come at 0, 10, 20 and 30 ms, and the last result is returned even if it
    // failed.
    for (DWORD waited = 0;; waited += 10) {
        ScopedHandle device(CreateFileA("\\\\.\\OSTRAND6", GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                        nullptr, OPEN_EXISTING, 0, nullptr));
        if (device || waited >= waitMs) return device;
        Sleep(10);
    }
}

bool QueryCounters(HANDLE device, Counters& counters)
{
    DWORD input[2] = { 0, 0 };
    DWORD output[2] = { 0xFFFFFFFF, 0xFFFFFFFF };
    DWORD returned = 0;
    Sleep(kCloseSettleMs);
    // An answer of another size counts as a failure, and `counters` then keeps its earlier values.
    if (!DeviceIoControl(device, IOCTL_OSTRAND_USAGE, input, sizeof input, output, sizeof output, &returned,
                         nullptr) || returned != sizeof output)
        return false;
    counters = { output[0], output[1] };
    return true;
}

bool SetConnectedDevices(HANDLE device, DWORD count)
{
    DWORD returned = 0;
    return DeviceIoControl(device, IOCTL_OSTRAND_TEST_SET_DEVICES, &count, sizeof count, nullptr, 0, &returned,
                           nullptr) != FALSE;
}

DeviceHolder::DeviceHolder(const char* devicePath) : m_bHolding(false)
{
    SECURITY_ATTRIBUTES inherit = { sizeof inherit, nullptr, TRUE };
    HANDLE childIn, parentIn, parentOut, childOut;
    if (!CreatePipe(&childIn, &parentIn, &inherit, 0)) return;
    ScopedHandle childInput(childIn);
    m_input.Reset(parentIn);
    // The child must not inherit this end: its own copy would keep the pipe open, and closing ours
    // in Release would not bring it end-of-file.
    SetHandleInformation(parentIn, HANDLE_FLAG_INHERIT, 0);
    if (!CreatePipe(&parentOut, &childOut, &inherit, 0)) return;
    ScopedHandle output(parentOut), childOutput(childOut);
    SetHandleInformation(parentOut, HANDLE_FLAG_INHERIT, 0);

    std::string command = "\"" + KdriverFile("devhold.exe") + "\" " + devicePath;
    std::vector<char> line(command.begin(), command.end());
    line.push_back('\0');
    STARTUPINFOA startup = {};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = childIn;
    startup.hStdOutput = childOut;
    startup.hStdError = GetStdHandle(STD_ERROR_HANDLE);
    PROCESS_INFORMATION info = {};
    if (!CreateProcessA(nullptr, line.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &startup, &info))
        return;
    m_process.Reset(info.hProcess);
    CloseHandle(info.hThread);
    // With our copies of the child's ends closed, the read below returns when the child exits
    // without answering, instead of blocking for good.
    childInput.Reset();
    childOutput.Reset();

    char answer[32] = {};
    DWORD read = 0;
    ReadFile(output.Get(), answer, sizeof answer - 1, &read, nullptr);
    // Only an answer that begins with "held" counts; an empty one leaves the flag false.
    m_bHolding = std::string(answer, read).rfind("held", 0) == 0;
}

DeviceHolder::~DeviceHolder()
{
    Release();
}

void DeviceHolder::Release()
{
    // Closing the pipe is the signal to end, so it comes before the wait, which is limited to 5
    // seconds. A second call, as from the destructor, finds no process and does not wait.
    m_input.Reset();
    if (m_process) WaitForSingleObject(m_process.Get(), 5000);
    m_process.Reset();
    m_bHolding = false;
}
