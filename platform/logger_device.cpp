#include <windows.h>
#include <string>
#include <vector>
#include "platform/platform_answers.h"
#include "platform/setup_handles.h"
#include "framework/message_box.h"
#include "framework/seam.h"
#include "framework/system_text.h"

namespace {

// The logger's own driver exposes this interface and answers this control code.
const GUID kLoggerInterface = { 0x3D9E42B7, 0x18C4, 0x4A6F, { 0x9E, 0x21, 0x7B, 0x05, 0xC6, 0xD8, 0xA3, 0xF4 } };
const DWORD kLoggerProbeCode = 0x220000;
const DWORD kProbeBufferSize = 256;

// The check needs setupapi.dll only, and these of its entries.
const SetupBindingNeeds kLoggerNeeds = {
    { SetupApiDll },
    { "SetupDiGetClassDevsA", "SetupDiEnumDeviceInterfaces", "SetupDiGetDeviceInterfaceDetailA",
      "SetupDiDestroyDeviceInfoList" },
};

// Held for one check. A binding that fails is described in `problem` (the
// interactive check tells the user); the check then goes on as if no logger
// were plugged in.
class SetupApiHold {
public:
    explicit SetupApiHold(std::string& problem)
    {
        SetupBindingFailure failure;
        m_bHeld = BindSetupLibraries(kLoggerNeeds, failure);
        if (!m_bHeld) problem = Describe(failure);
    }
    ~SetupApiHold()
    {
        if (m_bHeld) ReleaseSetupLibraries(kLoggerNeeds);
    }
    SetupApiHold(const SetupApiHold&) = delete;
    SetupApiHold& operator=(const SetupApiHold&) = delete;
    bool Held() const { return m_bHeld; }

private:
    static std::string Describe(const SetupBindingFailure& failure)
    {
        std::string text = failure.entry ? std::string("Cannot find ") + failure.entry + " in " + failure.library
                                         : std::string("Cannot load ") + failure.library + " from the system folder";
        text += ": " + SystemErrorLine(failure.error) +
                "\nThe program cannot tell whether a data logger is plugged in and goes on as if none were.";
        return text;
    }
    bool m_bHeld = false;
};

// The device path of the first logger interface that can be enumerated; empty when none.
std::string FirstLoggerPath(std::string& problem)
{
    const SetupApiHold setupApi(problem);
    if (!setupApi.Held()) return std::string();
    ScopedDevInfo devices(g_SetupApi.SetupDiGetClassDevsA(&kLoggerInterface, nullptr, nullptr,
                                                          DIGCF_PRESENT | DIGCF_DEVICEINTERFACE));
    if (!devices) return std::string();

    SP_DEVICE_INTERFACE_DATA item = {};
    item.cbSize = sizeof item;
    for (DWORD index = 0;; ++index) {
        if (g_SetupApi.SetupDiEnumDeviceInterfaces(devices.Get(), nullptr, &kLoggerInterface, index, &item)) break;
        if (::GetLastError() == ERROR_NO_MORE_ITEMS) return std::string();
    }

    DWORD required = 0;
    g_SetupApi.SetupDiGetDeviceInterfaceDetailA(devices.Get(), &item, nullptr, 0, &required, nullptr);
    if (required < sizeof(SP_DEVICE_INTERFACE_DETAIL_DATA_A)) return std::string();
    std::vector<BYTE> block(required, 0);
    auto* detail = reinterpret_cast<SP_DEVICE_INTERFACE_DETAIL_DATA_A*>(block.data());
    detail->cbSize = sizeof(SP_DEVICE_INTERFACE_DETAIL_DATA_A);
    if (!g_SetupApi.SetupDiGetDeviceInterfaceDetailA(devices.Get(), &item, detail, required, nullptr, nullptr))
        return std::string();
    const char* path = detail->DevicePath;
    const char* end = reinterpret_cast<const char*>(block.data()) + block.size();
    std::size_t length = 0;
    while (path + length < end && path[length]) ++length;
    return std::string(path, length);
}

}  // namespace

bool PlatformAnswers::IsLoggerConnected()
{
    std::string problem;
    const LoggerPresence presence = ProbeLogger(&problem);
    if (!problem.empty()) KvMessageBox(problem, MB_OK);
    if (presence == LoggerPresence::HeldElsewhere) KvMessageBox("ANOTHER PROGRAM UTILIZES USB", MB_OK);
    return presence == LoggerPresence::Connected;
}

LoggerPresence PlatformAnswers::ProbeLogger(std::string* bindingProblem)
{
    if (m_hLogger) return LoggerPresence::Connected;

    std::string problem;
    const std::string path = FirstLoggerPath(problem);
    if (bindingProblem) *bindingProblem = problem;
    if (path.empty()) return LoggerPresence::Absent;

    ScopedHandle device(g_Win.CreateFileA(path.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr,
                                          OPEN_EXISTING, 0, nullptr));
    if (!device) {
        // The logger's driver answers 998 when another program holds the device.
        return ::GetLastError() == ERROR_NOACCESS ? LoggerPresence::HeldElsewhere : LoggerPresence::Absent;
    }

    BYTE buffer[kProbeBufferSize] = {};
    DWORD returned = 0;
    if (!g_Win.DeviceIoControl(device.Get(), kLoggerProbeCode, buffer, sizeof buffer, buffer, sizeof buffer,
                               &returned, nullptr))
        return LoggerPresence::Absent;

    m_hLogger = std::move(device);
    return LoggerPresence::Connected;
}

void PlatformAnswers::CloseLoggerHandle()
{
    m_hLogger.Reset();
}
