// Libraries planted beside Korvel.exe and osreg.exe, as an earlier drive-by
// download could leave them in the folder the installer is started from. Each
// proxy (planted.cmake) forwards to the real library and leaves a marker file
// when it is loaded. Wine takes a library it ships from itself unless told to
// prefer a native one ("<name>=n,b"); then it looks in the program's folder
// first, as Windows does for a library that is not a KnownDLL. With that
// order, a whole installation by either program must end as without the proxy
// and leave no marker, while the control, which imports every one of them
// statically, loads the planted one (so a pass means something).
// Where Wine differs: its own libraries import some of these by name (its
// user32 imports version.dll; Windows' does not), and a proxy they load with
// the program's start would leave a marker that says "static" although the
// program imports none of them (binary_imports checks that).
#include "e2e/test_install_run_fixture.h"
#include <cstring>

#ifndef KV_PROXY_DIR
#error "KV_PROXY_DIR must name the folder of the built proxies"
#endif

using namespace e2erun;

namespace {

const char* const kLibraries[] = { "setupapi", "newdev", "comctl32", "version", "uxtheme", "dwmapi" };

std::string InFolder(const std::string& file)
{
    return std::string(kProgramFolder) + "\\" + file;
}

// Wine reads the order when a process starts, from the environment it
// inherits; the per-program setting in the registry says the same for a Wine
// that would not pass the environment on. Both come back at the end.
class NativeFirst {
public:
    NativeFirst(const std::string& library, const std::vector<std::string>& programs) : m_programs(programs)
    {
        char old[1024] = {};
        m_bHad = ::GetEnvironmentVariableA(kVariable, old, sizeof old) != 0;
        m_old = old;
        const std::string order = (m_old.empty() ? "" : m_old + ";") + library + "=n,b";
        ::SetEnvironmentVariableA(kVariable, order.c_str());
        for (const std::string& program : m_programs) {
            HKEY key;
            if (::RegCreateKeyExA(HKEY_CURRENT_USER, Key(program).c_str(), 0, nullptr, 0, KEY_SET_VALUE, nullptr,
                                  &key, nullptr) != ERROR_SUCCESS)
                continue;
            const char value[] = "native,builtin";
            ::RegSetValueExA(key, library.c_str(), 0, REG_SZ, reinterpret_cast<const BYTE*>(value), sizeof value);
            ::RegCloseKey(key);
        }
    }
    ~NativeFirst()
    {
        ::SetEnvironmentVariableA(kVariable, m_bHad ? m_old.c_str() : nullptr);
        for (const std::string& program : m_programs) ::RegDeleteKeyA(HKEY_CURRENT_USER, Key(program).c_str());
    }
    NativeFirst(const NativeFirst&) = delete;
    NativeFirst& operator=(const NativeFirst&) = delete;

private:
    static constexpr const char* kVariable = "WINEDLLOVERRIDES";
    static std::string Key(const std::string& program)
    {
        return "Software\\Wine\\AppDefaults\\" + program + "\\DllOverrides";
    }
    std::vector<std::string> m_programs;
    bool m_bHad = false;
    std::string m_old;
};

class PlantedLibraries : public InstallRun, public ::testing::WithParamInterface<const char*> {
protected:
    std::string Library() const { return std::string(GetParam()) + ".dll"; }
    std::string Marker() const { return InFolder(Library() + ".loaded"); }
    // The proxy beside the programs of the folder.
    bool Plant() const
    {
        return CopyIntoFolder(KV_PROXY_DIR "/" + Library(), Library());
    }
    // A file of the build (a host path) copied into the program folder.
    static bool CopyIntoFolder(const std::string& built, const std::string& name)
    {
        return ::CopyFileA(uid::WindowsPath(built).c_str(), InFolder(name).c_str(), FALSE) != FALSE;
    }
    // Under Wine, its user32 imports version.dll, so the planted one comes in
    // with every program's start; a program that loaded it itself, at run
    // time, would still leave a "dynamic" line. Windows' user32 does not
    // import it, and binary_imports shows the programs do not either.
    void ExpectNoMarker()
    {
        if (std::strcmp(GetParam(), "version") == 0) {
            EXPECT_EQ(std::string::npos, ReadTextFile(Marker()).find("dynamic "))
                << Library() << " was loaded: " << ReadTextFile(Marker());
            return;
        }
        EXPECT_FALSE(FileExists(Marker())) << Library() << " was loaded: " << ReadTextFile(Marker());
    }

    // osreg.exe installs the package's driver as the installation run asks
    // the engine to, silently; the exit code, or -1 when it did not end.
    int RunOsreg()
    {
        uid::Program osreg;
        const std::string args = "-silent -inf \"" + InstallInf() + "\" -log \"" + InFolder("osreg.log") + "\" install";
        if (!osreg.Start(InFolder("osreg.exe"), args, kProgramFolder)) return -1;
        DWORD code = 0;
        if (!osreg.WaitExit(120000, &code)) return -1;
        return static_cast<int>(code);
    }
    struct OsregOutcome {
        int status;
        int drivers;     // Ostrand devices in the device tree
        bool infCopied;  // the package's INF copied into the INF folder
    };
    OsregOutcome InstallWithOsreg()
    {
        EXPECT_TRUE(PlantDevice(kLoggerId));
        const int status = RunOsreg();
        return { status, CountDevicesWithHardwareId(kOstrandId), InfFolderHoldsCopyOf(ReadTextFile(InstallInf())) };
    }
};

TEST_P(PlantedLibraries, KorvelInstallsWithoutLoadingIt)
{
    ASSERT_TRUE(Plant());
    const NativeFirst order(GetParam(), { "Korvel.exe" });
    RunFirstInstallation();
    ExpectNoMarker();
}

TEST_P(PlantedLibraries, OsregInstallsWithoutLoadingIt)
{
    ASSERT_TRUE(CopyIntoFolder(KV_OSREG, "osreg.exe"));
    const WineAppVersion osregVersion("osreg.exe", winver);
    // The outcome without the proxy first, in the same prefix.
    const OsregOutcome plain = InstallWithOsreg();
    EXPECT_EQ(0, plain.status) << "osreg.exe did not install the package";
    EXPECT_EQ(1, plain.drivers);
    EXPECT_TRUE(plain.infCopied);
    RemoveRunLeftovers();

    ASSERT_TRUE(Plant());
    const NativeFirst order(GetParam(), { "osreg.exe" });
    const OsregOutcome planted = InstallWithOsreg();
    EXPECT_EQ(plain.status, planted.status);
    EXPECT_EQ(plain.drivers, planted.drivers);
    EXPECT_EQ(plain.infCopied, planted.infCopied);
    ExpectNoMarker();
}

TEST_P(PlantedLibraries, TheControlThatImportsItLoadsIt)
{
    ASSERT_TRUE(CopyIntoFolder(KV_PLANTED_CONTROL, "planted_control.exe"));
    ASSERT_TRUE(Plant());
    const NativeFirst order(GetParam(), { "planted_control.exe" });
    uid::Program control;
    ASSERT_TRUE(control.Start(InFolder("planted_control.exe"), "", kProgramFolder));
    DWORD code = 0xFFFF;
    ASSERT_TRUE(control.WaitExit(60000, &code)) << "the control did not end";
    EXPECT_EQ(0u, code) << "the control's calls through the proxy failed";
    ASSERT_TRUE(FileExists(Marker())) << Library() << " planted beside the control was not loaded";
    // Wine's user32 loads uxtheme itself while the process starts, before the
    // control's own import attaches it: its marker says "dynamic" there.
    if (std::strcmp(GetParam(), "uxtheme") != 0)
        EXPECT_EQ(0u, ReadTextFile(Marker()).find("static ")) << "loaded with the program's start: " << ReadTextFile(Marker());
}

INSTANTIATE_TEST_SUITE_P(EachLibrary, PlantedLibraries, ::testing::ValuesIn(kLibraries),
                         [](const ::testing::TestParamInfo<const char*>& info) { return std::string(info.param); });

} // namespace
