// The registration of a successful installation on the prefix's real
// registry and files: the entry's values, the kept copy and its replacement,
// what stops it; and the removal of the kept copy, with the running program's
// own file left to the next restart.
#include <gtest/gtest.h>
#include <cstdio>
#include <string>
#include <vector>
#include "catalogue/catalogue.h"
#include "framework/program_version.h"
#include "framework/seam.h"
#include "install/kept_copy.h"
#include "install/registration.h"
#include "install/uninstall_entry.h"
#include "platform/platform.h"
#include "support/seam_guard.h"
#include "tools/prefixkit/prefix_kit.h"

namespace {

const char kTestProgram[] = "test_install_run_procedures.exe";

std::string RunningProgram()
{
    char module[MAX_PATH] = {};
    ::GetModuleFileNameA(nullptr, module, sizeof module);
    return module;
}

ULONGLONG Bytes(const std::string& path)
{
    WIN32_FILE_ATTRIBUTE_DATA data;
    if (!::GetFileAttributesExA(path.c_str(), GetFileExInfoStandard, &data)) return 0;
    return (static_cast<ULONGLONG>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
}

std::string Today()
{
    SYSTEMTIME now;
    ::GetLocalTime(&now);
    char text[16];
    std::snprintf(text, sizeof text, "%04u%02u%02u", now.wYear, now.wMonth, now.wDay);
    return text;
}

LCID g_lcid = 0x0409;
LCID WINAPI SystemLcid()
{
    return g_lcid;
}

class Registering : public ::testing::Test {
protected:
    void SetUp() override
    {
        RemoveRegistration();
        folder = MakeProgramFolder("registration");
    }
    void TearDown() override
    {
        RemoveRegistration();
        RemoveTree(folder);
        SelectLanguage(true);
    }

    // The package's deletion INF of this bitness, relative to a program folder, parked.
    std::string DelInf() const
    {
        return is64 ? "\\64BIT\\DriverDEL\\Vexo_USBdrvDEL64_10_02.___" : "\\DriverDEL\\Vexo_USBdrvDEL.___";
    }
    std::string KeptProgram() const { return KeptFolderPath() + "\\" + kTestProgram; }

    const bool is64 = Is64BitWindows();
    SeamGuard seam;
    std::string folder;
};

TEST_F(Registering, WritesTheEntryAndKeepsTheProgramWithItsDeletionInf)
{
    const Registration registration = RegisterInstallation(folder);
    ASSERT_TRUE(registration.registered) << registration.note;
    const std::string command = "\"" + KeptProgram() + "\" /UNINSTALL";
    EXPECT_EQ("registered in Programs and Features: Vexo-USB driver " + std::string(is64 ? "10.02" : "10.01") +
                  ", removed by " + command,
              registration.note);

    const std::string package = folder + (is64 ? "\\64BIT\\" : "\\");
    const ULONGLONG bytes = Bytes(RunningProgram()) + Bytes(folder + DelInf()) +
                            Bytes(package + (is64 ? "Vexo_USBdrv10_02.inf" : "Vexo_USBdrv_2008.inf")) +
                            Bytes(package + (is64 ? "Vexo_USBdrv64_10_02.sys" : "Vexo_USBdrv10_01.sys")) +
                            Bytes(package + (is64 ? "vexo_usbdrv10_02.cat" : "vexo_usbdrv_2008.cat"));
    const struct {
        const char* name;
        std::string value;
    } values[] = {
        { "DisplayName", "Vexo-USB driver" },
        { "DisplayVersion", is64 ? "10.02" : "10.01" },
        { "Publisher", "Vexo" },
        { "DisplayIcon", KeptProgram() + ",0" },
        { "InstallLocation", KeptFolderPath() },
        { "UninstallString", command },
        { "QuietUninstallString", command + " /S" },
        { "EstimatedSize", std::to_string((bytes + 1023) / 1024) },
        { "InstallDate", Today() },
        { "Comments", "Installed by Korvel " + ProgramVersion() },
        { "URLInfoAbout", "https://www.vexo.com/" },
        { "NoModify", "1" },
        { "NoRepair", "1" },
    };
    for (const auto& v : values) EXPECT_EQ(v.value, UninstallEntryValue(v.name)) << v.name;

    EXPECT_EQ(Bytes(RunningProgram()), Bytes(KeptProgram()));
    EXPECT_EQ(ReadTextFile(folder + DelInf()), ReadTextFile(KeptFolderPath() + DelInf()));
    // Its own bitness only.
    EXPECT_FALSE(FileExists(KeptFolderPath() + (is64 ? "\\DriverDEL" : "\\64BIT")));
}

// Another build kept its program there, an earlier entry had a value this
// one does not write, and the run that made it was cut short with the
// deletion INF unparked: one entry and one program afterwards.
TEST_F(Registering, ReplacesWhatAnEarlierInstallationKept)
{
    ASSERT_TRUE(::CreateDirectoryA(KeptFolderPath().c_str(), nullptr));
    WriteTextFile(KeptFolderPath() + "\\Korvel.exe", "the other build");
    HKEY key;
    ASSERT_EQ(ERROR_SUCCESS, ::RegCreateKeyExA(HKEY_LOCAL_MACHINE, UninstallEntryPath().c_str(), 0, nullptr, 0,
                                               KEY_ALL_ACCESS | EntryRegistryView(), nullptr, &key, nullptr));
    ::RegSetValueExA(key, "Contact", 0, REG_SZ, reinterpret_cast<const BYTE*>("old"), 4);
    ::RegCloseKey(key);
    const std::string parked = folder + DelInf();
    const std::string unparked = parked.substr(0, parked.size() - 3) + "inf";
    ASSERT_TRUE(::MoveFileA(parked.c_str(), unparked.c_str()));

    ASSERT_TRUE(RegisterInstallation(folder).registered);
    EXPECT_EQ("absent", UninstallEntryValue("Contact"));
    EXPECT_EQ("Vexo-USB driver", UninstallEntryValue("DisplayName"));
    EXPECT_FALSE(FileExists(KeptFolderPath() + "\\Korvel.exe"));
    EXPECT_TRUE(FileExists(KeptProgram()));
    EXPECT_EQ(ReadTextFile(unparked), ReadTextFile(KeptFolderPath() + DelInf()));
}

TEST_F(Registering, NamesTheDriverInTheLanguageOfTheRun)
{
    g_Win.GetSystemDefaultLCID = SystemLcid;
    g_lcid = 0x0410;
    SelectLanguage(false);
    EXPECT_EQ("driver Vexo-USB", DriverDisplayName());
    ASSERT_TRUE(RegisterInstallation(folder).registered);
    EXPECT_EQ("driver Vexo-USB", UninstallEntryValue("DisplayName"));
}

TEST_F(Registering, APackageWithoutADeletionInfKeepsTheProgramAlone)
{
    ASSERT_TRUE(::DeleteFileA((folder + DelInf()).c_str()));
    ASSERT_TRUE(RegisterInstallation(folder).registered);
    EXPECT_TRUE(FileExists(KeptProgram()));
    EXPECT_FALSE(FileExists(KeptFolderPath() + DelInf()));
}

// A file where the kept folder should be: no copy, so no entry either.
TEST_F(Registering, NoEntryWhenTheProgramCannotBeKept)
{
    WriteTextFile(KeptFolderPath(), "in the way");
    const Registration registration = RegisterInstallation(folder);
    ::DeleteFileA(KeptFolderPath().c_str());
    EXPECT_FALSE(registration.registered);
    EXPECT_EQ(0u, registration.note.find("not registered in Programs and Features: the program cannot be kept in " +
                                         KeptFolderPath() + " ("))
        << registration.note;
    EXPECT_EQ("no entry", UninstallEntryValue("DisplayName"));
}

// The kept program removing itself: its file and then the folder go at the
// next restart; the deletion INF goes now.
TEST_F(Registering, TheRunningKeptProgramGoesAtTheNextRestart)
{
    ASSERT_TRUE(RegisterInstallation(folder).registered);
    const std::vector<KeptRemoval> removals = RemoveKeptCopy(KeptProgram());
    std::vector<std::string> lines;
    for (const KeptRemoval& r : removals)
        lines.push_back((r.scheduled ? "restart " : r.error ? "stays " : "now ") + r.path);
    const std::string inner = KeptFolderPath() + (is64 ? "\\64BIT\\DriverDEL" : "\\DriverDEL");
    EXPECT_EQ((std::vector<std::string>{ "restart " + KeptProgram(), "now " + KeptFolderPath() + DelInf(),
                                         "restart " + KeptFolderPath() }),
              lines);
    EXPECT_FALSE(FileExists(inner));
    EXPECT_EQ((std::vector<std::string>{ KeptProgram(), KeptFolderPath() }), PendingDeletions());
}

// Installed again before the restart that completes a removal: the kept
// program, its folder, the driver file and the INF folder's copy are no
// longer deleted at that restart. Pending operations on other paths stay,
// a folder whose name only begins like the kept folder's among them.
TEST_F(Registering, AReinstallTakesBackThePendingDeletionsOfWhatItPutsBack)
{
    ASSERT_TRUE(RegisterInstallation(folder).registered);
    ASSERT_FALSE(RemoveKeptCopy(KeptProgram()).empty());
    const std::string driver = NativeSystemDir() + "drivers\\" + (is64 ? "Vexo_USBdrv64_10_02.sys" : "Vexo_USBdrv10_01.sys");
    const std::string infCopy = InfDir() + (is64 ? "Vexo_USBdrv10_02.inf" : "Vexo_USBdrv_2008.inf");
    const std::string oldDriver = NativeSystemDir() + "drivers\\Vexo_USBdriver.sys";
    const std::string neighbour = KeptFolderPath() + " Notes";
    PlantedFiles planted;
    for (const std::string& path : { driver, infCopy, oldDriver }) {
        planted.Add(path, "file");
        ASSERT_TRUE(::MoveFileExA(path.c_str(), nullptr, MOVEFILE_DELAY_UNTIL_REBOOT)) << path;
    }
    ASSERT_TRUE(::CreateDirectoryA(neighbour.c_str(), nullptr));
    ASSERT_TRUE(::MoveFileExA(neighbour.c_str(), nullptr, MOVEFILE_DELAY_UNTIL_REBOOT));
    ASSERT_EQ(6u, PendingDeletions().size());

    ASSERT_TRUE(RegisterInstallation(folder).registered);
    ::RemoveDirectoryA(neighbour.c_str());
    std::vector<std::string> left = PendingDeletions();
    for (std::string& path : left) ::CharUpperBuffA(&path[0], static_cast<DWORD>(path.size()));
    std::string upperOld = oldDriver, upperNeighbour = neighbour;
    ::CharUpperBuffA(&upperOld[0], static_cast<DWORD>(upperOld.size()));
    ::CharUpperBuffA(&upperNeighbour[0], static_cast<DWORD>(upperNeighbour.size()));
    EXPECT_EQ((std::vector<std::string>{ upperOld, upperNeighbour }), left);
    EXPECT_TRUE(FileExists(KeptProgram()));
}

// Run from elsewhere (a deployment share): everything goes now. A file of
// someone else's in the folder stays, and so does the folder.
TEST_F(Registering, KeptCopyRemovedFromElsewhereLeavesOthersFiles)
{
    ASSERT_TRUE(RegisterInstallation(folder).registered);
    std::vector<KeptRemoval> removals = RemoveKeptCopy(RunningProgram());
    ASSERT_EQ(3u, removals.size());
    for (const KeptRemoval& r : removals) EXPECT_FALSE(r.scheduled || r.error) << r.path;
    EXPECT_FALSE(FileExists(KeptFolderPath()));
    EXPECT_TRUE(PendingDeletions().empty());
    EXPECT_TRUE(RemoveKeptCopy(RunningProgram()).empty());

    ASSERT_TRUE(RegisterInstallation(folder).registered);
    WriteTextFile(KeptFolderPath() + "\\notes.txt", "mine");
    removals = RemoveKeptCopy(RunningProgram());
    ASSERT_FALSE(removals.empty());
    EXPECT_EQ(KeptFolderPath(), removals.back().path);
    EXPECT_EQ(static_cast<DWORD>(ERROR_DIR_NOT_EMPTY), removals.back().error);
    EXPECT_EQ("mine", ReadTextFile(KeptFolderPath() + "\\notes.txt"));
    EXPECT_FALSE(FileExists(KeptProgram()));
}

}  // namespace
