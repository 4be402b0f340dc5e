/*
 * Plays a USB device by replacing six entries of g_Win, with g_logger as the state they share. A
 * probe asks for a device list, gets one interface while plugged is set, fetches its path and
 * opens it. OpenDevice answers that path with an event handle, which IoControl later recognises.
 * Other paths and handles go on to the real functions, so unrelated file access keeps working.
 */
#include "ui/fake_logger.h"
#include <cstring>
#include <set>
#include <string>
#include "framework/seam.h"

namespace {

FakeLogger g_logger;
// A made-up value that the functions here never look into.
HDEVINFO const kList = reinterpret_cast<HDEVINFO>(0x4C0660);
const char kPath[] = "\\\\?\\usb#vid_5f3c&pid_0101#1#{3d9e42b7-18c4-4a6f-9e21-7b05c6d8a3f4}";

HDEVINFO WINAPI GetClassDevs(const GUID*, PCSTR, HWND, DWORD)
{
    ++g_logger.probes;
    return kList;
}

BOOL WINAPI EnumInterfaces(HDEVINFO, PSP_DEVINFO_DATA, const GUID*, DWORD index, PSP_DEVICE_INTERFACE_DATA)
{
    if (g_logger.plugged && index == 0) return TRUE;
    ::SetLastError(ERROR_NO_MORE_ITEMS);
    return FALSE;
}

BOOL WINAPI InterfaceDetail(HDEVINFO, PSP_DEVICE_INTERFACE_DATA, PSP_DEVICE_INTERFACE_DETAIL_DATA_A detail,
                            DWORD size, PDWORD required, PSP_DEVINFO_DATA)
{
    // Room for the path and its null. A caller that first passes no buffer learns this size, fails
    // with ERROR_INSUFFICIENT_BUFFER and can call again.
    const DWORD needed = static_cast<DWORD>(offsetof(SP_DEVICE_INTERFACE_DETAIL_DATA_A, DevicePath) + sizeof kPath);
    if (required) *required = needed;
    if (!detail || size < needed) {
        ::SetLastError(ERROR_INSUFFICIENT_BUFFER);
        return FALSE;
    }
    std::memcpy(detail->DevicePath, kPath, sizeof kPath);
    return TRUE;
}

BOOL WINAPI DestroyList(HDEVINFO) { return TRUE; }

HANDLE WINAPI OpenDevice(LPCSTR path, DWORD access, DWORD share, LPSECURITY_ATTRIBUTES sa, DWORD disposition,
                         DWORD flags, HANDLE tmpl)
{
    if (std::string(path) != kPath) return RealWin().CreateFileA(path, access, share, sa, disposition, flags, tmpl);
    if (g_logger.heldElsewhere) {
        ::SetLastError(ERROR_NOACCESS);
        return INVALID_HANDLE_VALUE;
    }
    HANDLE h = ::CreateEventA(nullptr, TRUE, FALSE, nullptr);
    g_logger.opened.push_back(h);
    return h;
}

BOOL WINAPI IoControl(HANDLE h, DWORD code, LPVOID in, DWORD inSize, LPVOID out, DWORD outSize, LPDWORD returned,
                      LPOVERLAPPED ov)
{
    for (HANDLE mine : g_logger.opened)
        if (mine == h) return TRUE;
    return RealWin().DeviceIoControl(h, code, in, inSize, out, outSize, returned, ov);
}

} // namespace

size_t FakeLogger::OpenHandles() const
{
    // A closed handle's value may come back for a later open: count values.
    std::set<HANDLE> open;
    DWORD flags = 0;
    // GetHandleInformation fails on a closed handle, which keeps it out of the set.
    for (HANDLE h : opened)
        if (::GetHandleInformation(h, &flags)) open.insert(h);
    return open.size();
}

FakeLogger& InstallFakeLogger()
{
    // Clears flags, counts and handles an earlier test left behind; the reference returned is to
    // this one static object.
    g_logger = FakeLogger();
    g_Win.SetupDiGetClassDevsA = GetClassDevs;
    g_Win.SetupDiEnumDeviceInterfaces = EnumInterfaces;
    g_Win.SetupDiGetDeviceInterfaceDetailA = InterfaceDetail;
    g_Win.SetupDiDestroyDeviceInfoList = DestroyList;
    g_Win.CreateFileA = OpenDevice;
    g_Win.DeviceIoControl = IoControl;
    return g_logger;
}
