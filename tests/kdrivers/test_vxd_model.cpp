// The VxD model on the Windows 95 setting: its registry entry written and
// deleted for real, its loader requests sent to a VxD loader at the seam
// (no VxD loader exists under Wine).
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <cstring>
#include "kdrivers/engine_run.h"
#include "support/seam_guard.h"

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

// Runs the engine's VxD actions with a real registry and a faked loader. FakeCreateFile catches
// the open of the loader device and keeps the handle it returns in g_loader, and
// FakeDeviceIoControl knows loader requests by that handle, so the open has to come first. Other
// files and devices go on to the real functions. Tests compare the registry values and the
// recorded requests with the expected path or unload block, and the fixture deletes the keys
// afterwards.
const char kVxdRoot[] = "System\\CurrentControlSet\\Services\\VxD";

// Holds a copy of the input bytes, so it can be checked after the engine's own buffer is gone.
// noOutput is true only when the output pointer is null and its size is 0.
struct Request {
    DWORD code;
    std::string input;
    bool noOutput;
};

// The loader: counts loads per name, accepts an unload while any is left.
struct FakeLoader {
    HANDLE handle = nullptr;
    // The starting values differ from those the create test expects, so that test cannot pass
    // unless the loader was really opened.
    DWORD access = 1, share = 1, disposition = 0, flags = 0;
    int loads = 0;
    bool refuseLoad = false;
    // Lets unloads succeed with nothing loaded, which takes loads below zero. It is there to reach
    // the engine's own limit on repeats.
    bool acceptEveryUnload = false;
    std::vector<Request> requests;
} g_loader;

HANDLE WINAPI FakeCreateFile(LPCSTR path, DWORD access, DWORD share, LPSECURITY_ATTRIBUTES security,
                             DWORD disposition, DWORD flags, HANDLE templ)
{
    if (std::strcmp(path, "\\\\.\\VXDLDR") != 0)
        return RealWin().CreateFileA(path, access, share, security, disposition, flags, templ);
    g_loader.access = access;
    g_loader.share = share;
    g_loader.disposition = disposition;
    g_loader.flags = flags;
    // An event is a real kernel object, so the engine gets a handle that the real CloseHandle
    // accepts and that differs from the other open handles of the process.
    g_loader.handle = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    return g_loader.handle;
}

BOOL WINAPI FakeDeviceIoControl(HANDLE device, DWORD code, LPVOID in, DWORD inSize, LPVOID out, DWORD outSize,
                                LPDWORD returned, LPOVERLAPPED overlapped)
{
    if (device != g_loader.handle)
        return RealWin().DeviceIoControl(device, code, in, inSize, out, outSize, returned, overlapped);
    // Recorded before the answer is chosen, so refused requests are counted too. The length is
    // passed on because the input contains zero bytes.
    g_loader.requests.push_back({ code, std::string(static_cast<const char*>(in), inSize),
                                  out == nullptr && outSize == 0 });
    if (code == 1 && !g_loader.refuseLoad) {
        ++g_loader.loads;
        return TRUE;
    }
    // With three loads, three requests are accepted and the fourth is refused.
    if (code == 2 && (g_loader.acceptEveryUnload || g_loader.loads > 0)) {
        --g_loader.loads;
        return TRUE;
    }
    SetLastError(code == 1 ? ERROR_FILE_NOT_FOUND : ERROR_INVALID_PARAMETER);
    return FALSE;
}

bool KeyExists(const std::string& path)
{
    // A key that exists but cannot be opened for reading also counts as absent.
    HKEY key;
    if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, path.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS) return false;
    RegCloseKey(key);
    return true;
}

// A value's type and bytes; type 0 when it cannot be read.
std::pair<DWORD, std::string> ValueOf(const std::string& path, const char* name)
{
    // A value longer than 256 bytes makes the read fail and so gives type 0 as well.
    char data[256];
    DWORD type = 0, size = sizeof data;
    if (RegGetValueA(HKEY_LOCAL_MACHINE, path.c_str(), name, RRF_RT_ANY | RRF_NOEXPAND, &type, data, &size)
        != ERROR_SUCCESS)
        return { 0, "" };
    // For a string value, size includes the closing null, so expected strings must carry it too.
    return { type, std::string(data, size) };
}

std::string LoadPath(const char* file)
{
    char folder[MAX_PATH];
    // The returned length leaves out the closing null, so the rest of the path can be appended
    // directly.
    const UINT n = GetSystemDirectoryA(folder, MAX_PATH);
    return std::string(folder, n) + "\\Vmm32\\" + file + ".VXD";
}

std::string UnloadBlock(const char* capitals)
{
    // Four 0xFF bytes, the name from offset 4, and zeros up to 260 bytes. For "KVVXD" the name
    // fills bytes 4 to 8 and 251 zeros follow. Each replace puts in as many bytes as it takes out,
    // so the length stays 260 for names of up to 256 characters.
    std::string block(260, '\0');
    block.replace(0, 4, "\xff\xff\xff\xff");
    block.replace(4, std::strlen(capitals), capitals);
    return block;
}

class VxdModel : public ::testing::Test {
protected:
    void SetUp() override
    {
        g_loader = FakeLoader();
        g_Win.CreateFileA = FakeCreateFile;
        g_Win.DeviceIoControl = FakeDeviceIoControl;
        // Noted before the engine can create the root, so that TearDown removes it only if the
        // test brought it into being.
        m_bRootExisted = KeyExists(kVxdRoot);
    }
    void TearDown() override
    {
        // The two entries go before the root, because RegDeleteKeyA does not remove a key that
        // still has subkeys. The results are ignored, since a test may have created neither entry.
        RegDeleteKeyA(HKEY_LOCAL_MACHINE, m_key.c_str());
        RegDeleteKeyA(HKEY_LOCAL_MACHINE, (std::string(kVxdRoot) + "\\Ostrand6").c_str());
        if (!m_bRootExisted) RegDeleteKeyA(HKEY_LOCAL_MACHINE, kVxdRoot);
    }
    static EngineRun Run(const std::vector<std::string>& actions, std::vector<int> answers = {})
    {
        // Name and file differ only in the case of the first letter, which shows that StaticVxD
        // and the load path take the file's spelling.
        std::vector<std::string> args = { "-name", "KvVxd", "-file", "kvVxd" };
        args.insert(args.end(), actions.begin(), actions.end());
        return RunEngine(args, std::move(answers));
    }

    SeamGuard m_guard;
    bool m_bRootExisted = false;
    const std::string m_key = std::string(kVxdRoot) + "\\KvVxd";
};

TEST_F(VxdModel, CreateRegistersTheVxdForStaticLoading)
{
    const EngineRun run = Run({ "create" });
    EXPECT_EQ(0, run.status);
    EXPECT_THAT(run.boxes, IsEmpty());
    EXPECT_EQ(std::make_pair(static_cast<DWORD>(REG_BINARY), std::string(1, '\0')), ValueOf(m_key, "Start"));
    // The length 7 covers the six characters and the closing null, which a plain literal would
    // lose.
    EXPECT_EQ(std::make_pair(static_cast<DWORD>(REG_SZ), std::string("*kvVxd", 7)), ValueOf(m_key, "StaticVxD"));
    // The loader is opened as a new file that goes when its handle is closed.
    EXPECT_EQ(0u, g_loader.access);
    EXPECT_EQ(0u, g_loader.share);
    EXPECT_EQ(static_cast<DWORD>(CREATE_NEW), g_loader.disposition);
    EXPECT_EQ(static_cast<DWORD>(FILE_FLAG_DELETE_ON_CLOSE), g_loader.flags);
    // Create opens the loader but sends it no request.
    EXPECT_THAT(g_loader.requests, IsEmpty());
}

TEST_F(VxdModel, CreateAgainWritesBothValuesAgain)
{
    ASSERT_EQ(0, Run({ "create" }).status);
    HKEY key;
    ASSERT_EQ(ERROR_SUCCESS, RegOpenKeyExA(HKEY_LOCAL_MACHINE, m_key.c_str(), 0, KEY_SET_VALUE, &key));
    // One value is made wrong and the other removed below, so the second create has to write both.
    // The 6 bytes are "stale" and its null.
    RegSetValueExA(key, "StaticVxD", 0, REG_SZ, reinterpret_cast<const BYTE*>("stale"), 6);
    RegDeleteValueA(key, "Start");
    RegCloseKey(key);

    EXPECT_EQ(0, Run({ "create" }).status);
    EXPECT_EQ(std::string("*kvVxd", 7), ValueOf(m_key, "StaticVxD").second);
    EXPECT_EQ(static_cast<DWORD>(REG_BINARY), ValueOf(m_key, "Start").first);
}

TEST_F(VxdModel, DeleteRemovesTheEntryAndFailsWhenThereIsNone)
{
    ASSERT_EQ(0, Run({ "create" }).status);
    const EngineRun run = Run({ "delete" });
    EXPECT_EQ(0, run.status);
    EXPECT_FALSE(KeyExists(m_key));

    // Unlike the deletion of a missing kernel driver service, this one is an error.
    const EngineRun again = Run({ "delete" });
    EXPECT_EQ(1, again.status);
    EXPECT_THAT(again.boxes, ElementsAre("Cannot delete registry key \"" + m_key + "\": " +
                                             SystemText(ERROR_FILE_NOT_FOUND) + "\n",
                                         "Failed trying to delete the driver\n"));
}

TEST_F(VxdModel, StartAsksTheLoaderToLoadTheFile)
{
    const EngineRun run = Run({ "start" });
    EXPECT_EQ(0, run.status);
    ASSERT_EQ(1u, g_loader.requests.size());
    EXPECT_EQ(1u, g_loader.requests[0].code);
    // The request carries the closing null of the path as part of its input size.
    EXPECT_EQ(LoadPath("kvVxd") + '\0', g_loader.requests[0].input);
    EXPECT_TRUE(g_loader.requests[0].noOutput);
}

TEST_F(VxdModel, StartThatTheLoaderRefusesShowsThePath)
{
    g_loader.refuseLoad = true;
    const EngineRun run = Run({ "start" });
    EXPECT_EQ(1, run.status);
    EXPECT_THAT(run.boxes, ElementsAre("DeviceIoControl failed for " + LoadPath("kvVxd") + ": " +
                                           SystemText(ERROR_FILE_NOT_FOUND) + "\n",
                                       "Failed trying to start the driver\n"));
}

TEST_F(VxdModel, StopUnloadsAsOftenAsTheLoaderAccepts)
{
    // Stop repeats the unload until one is refused and succeeds if at least one was accepted.
    // Three loads thus give 4 requests and status 0, and no load gives 1 request and status 1. A
    // loader that never refuses is asked 1000 times, and that also counts as success.
    const struct {
        const char* what;
        int loads;
        bool acceptEvery;
        size_t requests;
        int status;
    } cases[] = {
        { "loaded three times", 3, false, 4, 0 },
        { "not loaded", 0, false, 1, 1 },
        { "a loader that accepts every request", 0, true, 1000, 0 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Drops the requests of the row before, which would otherwise add to the count checked
        // below.
        g_loader = FakeLoader();
        g_loader.loads = c.loads;
        g_loader.acceptEveryUnload = c.acceptEvery;
        const EngineRun run = Run({ "stop" });
        EXPECT_EQ(c.status, run.status);
        ASSERT_EQ(c.requests, g_loader.requests.size());
        for (const Request& r : g_loader.requests) {
            EXPECT_EQ(2u, r.code);
            EXPECT_EQ(UnloadBlock("KVVXD"), r.input);
            EXPECT_TRUE(r.noOutput);
        }
        if (c.status == 1)
            EXPECT_THAT(run.boxes, ElementsAre("Could not unload driver, or driver was previously loaded \n",
                                               "Failed trying to stop the driver\n"));
        else
            EXPECT_THAT(run.boxes, IsEmpty());
    }
}

TEST_F(VxdModel, InstallAndUninstallWithOstrandsNamesByDefault)
{
    const std::string key = std::string(kVxdRoot) + "\\Ostrand6";
    const EngineRun install = RunEngine({ "install" });
    EXPECT_EQ(0, install.status);
    EXPECT_THAT(install.boxes, IsEmpty());
    EXPECT_EQ(std::string("*OSTRAND6", 10), ValueOf(key, "StaticVxD").second);
    ASSERT_EQ(1u, g_loader.requests.size());
    EXPECT_EQ(LoadPath("OSTRAND6") + '\0', g_loader.requests[0].input);

    const EngineRun uninstall = RunEngine({ "uninstall" });
    EXPECT_EQ(0, uninstall.status);
    EXPECT_THAT(uninstall.boxes, IsEmpty());
    // g_loader is not reset between the two runs, so the load request is still at index 0 and the
    // unloads are at 1 and 2.
    ASSERT_EQ(3u, g_loader.requests.size()) << "one accepted unload, one refused";
    EXPECT_EQ(UnloadBlock("OSTRAND6"), g_loader.requests[1].input);
    EXPECT_FALSE(KeyExists(key));
}

TEST_F(VxdModel, WithoutAVxdLoaderNothingIsWritten)
{
    // Puts the real function back, so the open of the loader device fails. The engine then stops
    // before it runs the action, which is why there is one box and no "Failed trying to create"
    // message.
    g_Win.CreateFileA = RealWin().CreateFileA;
    const EngineRun run = Run({ "create" });
    EXPECT_EQ(1, run.status);
    EXPECT_THAT(run.boxes, ElementsAre("Initializing driver failed\n"));
    EXPECT_FALSE(KeyExists(m_key));
}

}  // namespace
