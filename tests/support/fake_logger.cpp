/*
 * Plays a USB data logger by standing in for the device-list calls, CreateFileA and
 * DeviceIoControl. A caller walks from the list to an interface, its path, an opened handle and a
 * control call, and the path and handle decide whether the fake or real Windows answers. One
 * shared object holds both the answers the test chose and the record of what was asked. It is
 * reset at each installation, which must come before the test sets its answers.
 */
#include "support/fake_logger.h"
#include <cstring>
#include <set>
#include "framework/seam.h"
#include "platform/setup_library.h"

const GUID kLoggerInterface = { 0x3D9E42B7, 0x18C4, 0x4A6F, { 0x9E, 0x21, 0x7B, 0x05, 0xC6, 0xD8, 0xA3, 0xF4 } };

namespace {

FakeLogger g_logger;
HDEVINFO const kDeviceList = reinterpret_cast<HDEVINFO>(0x5A5A0);
// Builds the fake's paths and also recognises them in OpenDevice, so the two cannot drift apart.
const char kPathStart[] = "\\\\?\\usb#vid_5f3c&pid_0101#logger";

bool IsMine(HANDLE h)
{
    for (HANDLE mine : g_logger.calls.handles)
        if (mine == h) return true;
    return false;
}

HDEVINFO WINAPI GetClassDevs(const GUID* guid, PCSTR, HWND, DWORD flags)
{
    ++g_logger.calls.listsMade;
    g_logger.calls.listGuid = *guid;
    g_logger.calls.listFlags = flags;
    return kDeviceList;
}

BOOL WINAPI EnumInterfaces(HDEVINFO list, PSP_DEVINFO_DATA, const GUID* guid, DWORD index,
                           PSP_DEVICE_INTERFACE_DATA data)
{
    g_logger.calls.enumIndexes.push_back(index);
    if (list != kDeviceList || !IsEqualGUID(*guid, kLoggerInterface) || data->cbSize != sizeof *data) {
        ::SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    // With { 5, 0 }, index 0 fails with error 5, index 1 enumerates and index 2 ends the list with
    // ERROR_NO_MORE_ITEMS.
    const std::vector<DWORD>& errors = g_logger.device.enumErrors;
    if (index >= errors.size()) {
        ::SetLastError(ERROR_NO_MORE_ITEMS);
        return FALSE;
    }
    if (errors[index] != 0) {
        ::SetLastError(errors[index]);
        return FALSE;
    }
    data->InterfaceClassGuid = *guid;
    // Carries the index to InterfaceDetail, which builds the path from it.
    data->Reserved = index;
    return TRUE;
}

BOOL WINAPI InterfaceDetail(HDEVINFO, PSP_DEVICE_INTERFACE_DATA data, PSP_DEVICE_INTERFACE_DETAIL_DATA_A detail,
                            DWORD size, PDWORD required, PSP_DEVINFO_DATA)
{
    const std::string path = FakeLoggerPath(static_cast<DWORD>(data->Reserved));
    // For index 0 the path has 72 characters, so 4 bytes of cbSize, the path and its terminator
    // make 77.
    const DWORD needed = static_cast<DWORD>(offsetof(SP_DEVICE_INTERFACE_DETAIL_DATA_A, DevicePath) + path.size() + 1);
    if (required) *required = needed;
    // A first call without a buffer ends here with the size already reported; the second brings a
    // buffer of that size.
    if (!detail || size < needed) {
        ::SetLastError(ERROR_INSUFFICIENT_BUFFER);
        return FALSE;
    }
    // cbSize is the fixed size of the structure, not that of the whole buffer.
    if (detail->cbSize != sizeof(SP_DEVICE_INTERFACE_DETAIL_DATA_A)) {
        ::SetLastError(ERROR_INVALID_USER_BUFFER);
        return FALSE;
    }
    std::memcpy(detail->DevicePath, path.c_str(), path.size() + 1);
    return TRUE;
}

BOOL WINAPI DestroyList(HDEVINFO list)
{
    if (list == kDeviceList) ++g_logger.calls.listsDestroyed;
    return TRUE;
}

HANDLE WINAPI OpenDevice(LPCSTR path, DWORD access, DWORD share, LPSECURITY_ATTRIBUTES sa, DWORD disposition,
                         DWORD flags, HANDLE tmpl)
{
    // sizeof counts the terminator, so one is taken off to compare the prefix alone.
    if (!path || std::strncmp(path, kPathStart, sizeof kPathStart - 1) != 0)
        return RealWin().CreateFileA(path, access, share, sa, disposition, flags, tmpl);
    FakeLoggerCalls& calls = g_logger.calls;
    // Recorded before the refusal, so a failed open shows in the calls as well.
    calls.opened.push_back(path);
    calls.access = access;
    calls.share = share;
    calls.disposition = disposition;
    if (g_logger.device.openError) {
        ::SetLastError(g_logger.device.openError);
        return INVALID_HANDLE_VALUE;
    }
    // A real kernel object, so the program's CloseHandle works on it and OpenHandles can see the
    // result.
    HANDLE h = ::CreateEventA(nullptr, TRUE, FALSE, nullptr);
    calls.handles.push_back(h);
    return h;
}

BOOL WINAPI IoControl(HANDLE h, DWORD code, LPVOID in, DWORD inSize, LPVOID out, DWORD outSize, LPDWORD returned,
                      LPOVERLAPPED ov)
{
    if (!IsMine(h)) return RealWin().DeviceIoControl(h, code, in, inSize, out, outSize, returned, ov);
    FakeLoggerCalls& calls = g_logger.calls;
    ++calls.controls;
    calls.code = code;
    calls.inSize = inSize;
    calls.outSize = outSize;
    if (returned) *returned = 0;
    if (!g_logger.device.controlOk) {
        ::SetLastError(ERROR_INVALID_FUNCTION);
        return FALSE;
    }
    return TRUE;
}

} // namespace

std::string FakeLoggerPath(DWORD index)
{
    return kPathStart + std::to_string(index) + "#{3d9e42b7-18c4-4a6f-9e21-7b05c6d8a3f4}";
}

void FakeLogger::Plug(bool plugged)
{
    device.enumErrors = plugged ? std::vector<DWORD>{ 0 } : std::vector<DWORD>{};
}

size_t FakeLogger::OpenHandles() const
{
    // A closed handle's value may come back for a later open: count values.
    std::set<HANDLE> open;
    DWORD flags = 0;
    // GetHandleInformation fails for a closed handle, which leaves it out of the count.
    for (HANDLE h : calls.handles)
        if (::GetHandleInformation(h, &flags)) open.insert(h);
    return open.size();
}

FakeLogger& InstallFakeLogger()
{
    g_logger = FakeLogger();
    g_SetupApi.SetupDiGetClassDevsA = GetClassDevs;
    g_SetupApi.SetupDiEnumDeviceInterfaces = EnumInterfaces;
    g_SetupApi.SetupDiGetDeviceInterfaceDetailA = InterfaceDetail;
    g_SetupApi.SetupDiDestroyDeviceInfoList = DestroyList;
    g_Win.CreateFileA = OpenDevice;
    g_Win.DeviceIoControl = IoControl;
    return g_logger;
}
