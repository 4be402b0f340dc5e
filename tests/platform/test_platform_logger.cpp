// The logger check: the first logger interface is opened exclusively and asked the
// probe control code. Wine has no logger, so the device tree and the device come
// through the seam; the handles handed out are real files, so closing them shows.
#include <gtest/gtest.h>
#include <cstring>
#include <string>
#include <vector>
#include "platform/platform.h"
#include "platform/platform_answers.h"
#include "support/seam_guard.h"

namespace {

const GUID kLoggerInterface = { 0x3D9E42B7, 0x18C4, 0x4A6F, { 0x9E, 0x21, 0x7B, 0x05, 0xC6, 0xD8, 0xA3, 0xF4 } };
HDEVINFO const kDeviceList = reinterpret_cast<HDEVINFO>(0x5A5A0);

struct DeviceScript {
    std::vector<DWORD> enumErrors;  // per interface index: 0 enumerates, else the error; then no more items
    DWORD openError;                // 0: the device opens
    bool controlOk;
};

struct Calls {
    int listsMade = 0;
    int listsDestroyed = 0;
    GUID listGuid = {};
    DWORD listFlags = 0;
    std::vector<DWORD> enumIndexes;
    std::vector<std::string> opened;
    DWORD access = 0, share = 0, disposition = 0;
    std::vector<HANDLE> handles;
    int controls = 0;
    DWORD code = 0, inSize = 0, outSize = 0;
};

DeviceScript g_device;
Calls g_calls;

std::string DevicePath(DWORD index)
{
    return "\\\\?\\usb#vid_5f3c&pid_0101#logger" + std::to_string(index) + "#{3d9e42b7-18c4-4a6f-9e21-7b05c6d8a3f4}";
}

HDEVINFO WINAPI FakeGetClassDevs(const GUID* guid, PCSTR, HWND, DWORD flags)
{
    ++g_calls.listsMade;
    g_calls.listGuid = *guid;
    g_calls.listFlags = flags;
    return kDeviceList;
}

BOOL WINAPI FakeEnumInterfaces(HDEVINFO list, PSP_DEVINFO_DATA, const GUID* guid, DWORD index,
                               PSP_DEVICE_INTERFACE_DATA data)
{
    g_calls.enumIndexes.push_back(index);
    if (list != kDeviceList || !IsEqualGUID(*guid, kLoggerInterface) || data->cbSize != sizeof *data) {
        ::SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    if (index >= g_device.enumErrors.size()) {
        ::SetLastError(ERROR_NO_MORE_ITEMS);
        return FALSE;
    }
    if (g_device.enumErrors[index] != 0) {
        ::SetLastError(g_device.enumErrors[index]);
        return FALSE;
    }
    data->InterfaceClassGuid = *guid;
    data->Reserved = index;
    return TRUE;
}

BOOL WINAPI FakeInterfaceDetail(HDEVINFO, PSP_DEVICE_INTERFACE_DATA data, PSP_DEVICE_INTERFACE_DETAIL_DATA_A detail,
                                DWORD size, PDWORD required, PSP_DEVINFO_DATA)
{
    const std::string path = DevicePath(static_cast<DWORD>(data->Reserved));
    const DWORD needed = static_cast<DWORD>(offsetof(SP_DEVICE_INTERFACE_DETAIL_DATA_A, DevicePath) + path.size() + 1);
    if (required) *required = needed;
    if (!detail || size < needed) {
        ::SetLastError(ERROR_INSUFFICIENT_BUFFER);
        return FALSE;
    }
    if (detail->cbSize != sizeof(SP_DEVICE_INTERFACE_DETAIL_DATA_A)) {
        ::SetLastError(ERROR_INVALID_USER_BUFFER);
        return FALSE;
    }
    std::memcpy(detail->DevicePath, path.c_str(), path.size() + 1);
    return TRUE;
}

BOOL WINAPI FakeDestroyList(HDEVINFO list)
{
    if (list == kDeviceList) ++g_calls.listsDestroyed;
    return TRUE;
}

// The device is a temporary file that disappears when its last handle closes.
HANDLE WINAPI FakeCreateFile(LPCSTR path, DWORD access, DWORD share, LPSECURITY_ATTRIBUTES, DWORD disposition,
                             DWORD, HANDLE)
{
    g_calls.opened.push_back(path);
    g_calls.access = access;
    g_calls.share = share;
    g_calls.disposition = disposition;
    if (g_device.openError) {
        ::SetLastError(g_device.openError);
        return INVALID_HANDLE_VALUE;
    }
    char dir[MAX_PATH];
    char file[MAX_PATH];
    ::GetTempPathA(MAX_PATH, dir);
    ::GetTempFileNameA(dir, "kvl", 0, file);
    HANDLE h = RealWin().CreateFileA(file, GENERIC_READ | GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                     FILE_FLAG_DELETE_ON_CLOSE, nullptr);
    g_calls.handles.push_back(h);
    return h;
}

BOOL WINAPI FakeDeviceControl(HANDLE, DWORD code, LPVOID, DWORD inSize, LPVOID, DWORD outSize, LPDWORD returned,
                              LPOVERLAPPED)
{
    ++g_calls.controls;
    g_calls.code = code;
    g_calls.inSize = inSize;
    g_calls.outSize = outSize;
    if (returned) *returned = 0;
    if (!g_device.controlOk) {
        ::SetLastError(ERROR_INVALID_FUNCTION);
        return FALSE;
    }
    return TRUE;
}

bool IsOpen(HANDLE h)
{
    DWORD flags = 0;
    return ::GetHandleInformation(h, &flags) != FALSE;
}

class LoggerCheck : public ::testing::Test {
protected:
    void SetUp() override
    {
        g_calls = Calls();
        g_device = { { 0 }, 0, true };
        g_Win.SetupDiGetClassDevsA = FakeGetClassDevs;
        g_Win.SetupDiEnumDeviceInterfaces = FakeEnumInterfaces;
        g_Win.SetupDiGetDeviceInterfaceDetailA = FakeInterfaceDetail;
        g_Win.SetupDiDestroyDeviceInfoList = FakeDestroyList;
        g_Win.CreateFileA = FakeCreateFile;
        g_Win.DeviceIoControl = FakeDeviceControl;
    }
    SeamGuard m_guard;
    std::vector<BoxRecord>& m_boxes = RecordMessageBoxes();
};

TEST_F(LoggerCheck, AnsweringLoggerIsOpenedExclusivelyAndHeld)
{
    PlatformAnswers answers;
    ASSERT_TRUE(answers.IsLoggerConnected());

    EXPECT_TRUE(IsEqualGUID(kLoggerInterface, g_calls.listGuid));
    EXPECT_EQ(static_cast<DWORD>(DIGCF_PRESENT | DIGCF_DEVICEINTERFACE), g_calls.listFlags);
    ASSERT_EQ(1u, g_calls.opened.size());
    EXPECT_EQ(DevicePath(0), g_calls.opened[0]);
    EXPECT_EQ(static_cast<DWORD>(GENERIC_READ | GENERIC_WRITE), g_calls.access);
    EXPECT_EQ(0u, g_calls.share);
    EXPECT_EQ(static_cast<DWORD>(OPEN_EXISTING), g_calls.disposition);
    EXPECT_EQ(1, g_calls.controls);
    EXPECT_EQ(0x220000u, g_calls.code);
    EXPECT_EQ(256u, g_calls.inSize);
    EXPECT_EQ(256u, g_calls.outSize);
    EXPECT_EQ(g_calls.listsMade, g_calls.listsDestroyed);
    EXPECT_TRUE(m_boxes.empty());

    // Held: the next question is answered without touching the device tree or the device.
    const Calls before = g_calls;
    EXPECT_TRUE(answers.IsLoggerConnected());
    EXPECT_EQ(before.listsMade, g_calls.listsMade);
    EXPECT_EQ(before.opened.size(), g_calls.opened.size());
    EXPECT_EQ(before.controls, g_calls.controls);
    EXPECT_TRUE(IsOpen(g_calls.handles[0]));

    answers.CloseLoggerHandle();
    EXPECT_FALSE(IsOpen(g_calls.handles[0]));
    answers.CloseLoggerHandle();

    // Closed: the next question probes again.
    EXPECT_TRUE(answers.IsLoggerConnected());
    EXPECT_EQ(2u, g_calls.opened.size());
    answers.CloseLoggerHandle();
}

TEST_F(LoggerCheck, OnlyTheFirstInterfaceThatEnumeratesIsTried)
{
    struct Case {
        const char* what;
        DeviceScript device;
        bool connected;
        int opens;
        DWORD openedIndex;
    };
    const Case cases[] = {
        { "no logger", { {}, 0, true }, false, 0, 0 },
        { "two loggers", { { 0, 0 }, 0, true }, true, 1, 0 },
        { "a failing index is skipped", { { ERROR_INVALID_DATA, 0, 0 }, 0, true }, true, 1, 1 },
        { "only failing indexes", { { ERROR_INVALID_DATA, ERROR_INVALID_DATA }, 0, true }, false, 0, 0 },
        { "first refuses to open", { { 0, 0 }, ERROR_ACCESS_DENIED, true }, false, 1, 0 },
        { "first refuses the control code", { { 0, 0 }, 0, false }, false, 1, 0 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        g_calls = Calls();
        g_device = c.device;
        PlatformAnswers answers;
        EXPECT_EQ(c.connected, answers.IsLoggerConnected());
        ASSERT_EQ(static_cast<size_t>(c.opens), g_calls.opened.size());
        if (c.opens) {
            EXPECT_EQ(DevicePath(c.openedIndex), g_calls.opened[0]);
        }
        EXPECT_EQ(g_calls.listsMade, g_calls.listsDestroyed);
        EXPECT_TRUE(m_boxes.empty());
    }
}

TEST_F(LoggerCheck, DeviceThatRefusesTheControlCodeIsClosed)
{
    g_device.controlOk = false;
    PlatformAnswers answers;
    EXPECT_FALSE(answers.IsLoggerConnected());
    ASSERT_EQ(1u, g_calls.handles.size());
    EXPECT_FALSE(IsOpen(g_calls.handles[0]));
    // Nothing is held, so the next question probes again.
    EXPECT_FALSE(answers.IsLoggerConnected());
    EXPECT_EQ(2u, g_calls.opened.size());
}

TEST_F(LoggerCheck, BusyDeviceShowsTheBoxAndCountsAsNotConnected)
{
    g_device = { { 0, 0 }, ERROR_NOACCESS, true };
    PlatformAnswers answers;
    EXPECT_FALSE(answers.IsLoggerConnected());
    ASSERT_EQ(1u, m_boxes.size());
    EXPECT_EQ("ANOTHER PROGRAM UTILIZES USB", m_boxes[0].text);
    EXPECT_EQ(static_cast<UINT>(MB_OK | MB_ICONEXCLAMATION), m_boxes[0].type);
    EXPECT_EQ(1u, g_calls.opened.size());
    EXPECT_EQ(0, g_calls.controls);
}

// The same probe without a box, for a run that nobody watches: each answer
// of the device, and the held handle of a connected logger.
TEST_F(LoggerCheck, QuietProbeTellsTheThreeAnswersApartWithoutABox)
{
    struct Case {
        const char* name;
        DeviceScript device;
        LoggerPresence presence;
        size_t handlesOpen;
    };
    const Case cases[] = {
        { "connected", { { 0 }, 0, true }, LoggerPresence::Connected, 1 },
        { "held by another program", { { 0 }, ERROR_NOACCESS, true }, LoggerPresence::HeldElsewhere, 0 },
        { "refused otherwise", { { 0 }, ERROR_ACCESS_DENIED, true }, LoggerPresence::Absent, 0 },
        { "refuses the control code", { { 0 }, 0, false }, LoggerPresence::Absent, 0 },
        { "no interface", { {}, 0, true }, LoggerPresence::Absent, 0 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        g_device = c.device;
        g_calls = Calls();
        PlatformAnswers answers;
        EXPECT_EQ(c.presence, answers.ProbeLogger());
        size_t open = 0;
        for (HANDLE h : g_calls.handles) open += IsOpen(h);
        EXPECT_EQ(c.handlesOpen, open);
    }
    EXPECT_TRUE(m_boxes.empty()) << m_boxes[0].text;
}

TEST(LoggerCheckOnWine, NoLoggerIsPluggedIn)
{
    SeamGuard guard;
    auto& boxes = RecordMessageBoxes();
    EXPECT_FALSE(IsLoggerConnected());
    CloseLoggerHandle();
    EXPECT_TRUE(boxes.empty());
}

}  // namespace
