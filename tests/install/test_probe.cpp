// The installation probe on evidence planted in the real prefix: INF copies in the
// INF folder, driver files in the drivers folder of the prefix's bitness, device
// enumeration keys and, on 64-bit Windows, the driver-store folder.
#include <gtest/gtest.h>
#include <cstdlib>
#include <string>
#include <vector>
#include "framework/handles.h"
#include "install/id_search.h"
#include "install/probe.h"
#include "install/test_probe_planting.h"
#include "support/recording_log_sink.h"
#include "tools/prefixkit/prefix_kit.h"

namespace {

const char kNewId[] = "VID_5F3C&PID_0101";
const char kOldId[] = "VID_0471&PID_0222";

std::string WindowsFolder()
{
    char folder[MAX_PATH] = {};
    ::GetWindowsDirectoryA(folder, MAX_PATH);
    return folder;
}

std::string EnumKey(int controlSet)
{
    return "SYSTEM\\ControlSet00" + std::to_string(controlSet) + "\\Enum\\USB\\Vid_5F3C&PID_0101";
}

class InstallationProbe : public ::testing::Test {
protected:
    void SetUp() override
    {
        const char* arch = std::getenv("KORVEL_TEST_ARCH");
        if (!arch) GTEST_SKIP() << "run through the Wine harness";
        m_is64 = std::string(arch) == "64";
        m_win = WindowsFolder();
        CTest_Vexo_USB_2008_Install clean;
        ASSERT_EQ(0, clean.GetInstalledState()) << "the prefix already holds evidence of a driver";
    }

    std::string Inf(const char* name) const { return m_win + "\\inf\\" + name; }

    // The driver file of this Windows' bitness, where Windows keeps it. A 32-bit program
    // on 64-bit Windows reaches that folder only with its redirection turned off.
    void PlantDriverFile(Planted& planted) const
    {
        if (m_is64)
            planted.File(m_win + "\\System32\\drivers\\Vexo_USBdrv64_10_02.sys", "sys", true);
        else
            planted.File(m_win + "\\System32\\drivers\\Vexo_USBdrv10_01.sys", "sys");
    }

    // The other bitness' driver file, under its name and where a 32-bit program sees it.
    void PlantOtherDriverFile(Planted& planted) const
    {
        if (m_is64) {
            planted.File(m_win + "\\System32\\drivers\\Vexo_USBdrv10_01.sys", "sys", true);
            planted.File(m_win + "\\System32\\drivers\\Vexo_USBdrv64_10_02.sys", "sys");
        } else {
            planted.File(m_win + "\\System32\\drivers\\Vexo_USBdrv64_10_02.sys", "sys");
        }
    }

    // The driver store where 64-bit Windows keeps it. 64-bit Vista (and Wine's 64-bit
    // prefix) redirect a 32-bit program's System32\DriverStore to SysWOW64; the
    // plant is made with that redirection turned off.
    void PlantDriverStore(Planted& planted) const
    {
        planted.Folder(m_win + "\\System32\\DriverStore\\FileRepository\\vexo_usbdrv10_02.inf_amd64_5c2e07a1d9f3b846",
                       m_is64);
    }
    // The same folder in the 32-bit program's redirected view, where no driver store is.
    void PlantRedirectedDriverStore(Planted& planted) const
    {
        planted.Folder(m_win + "\\System32\\DriverStore\\FileRepository\\vexo_usbdrv10_02.inf_amd64_5c2e07a1d9f3b846");
    }

    bool m_is64 = false;
    std::string m_win;
};

TEST_F(InstallationProbe, AnswerForEachCombinationOfEvidence)
{
    struct InfCopy {
        const char* name;
        std::string content;
        // Another program keeps it open and lets nobody write to it. (A read-only file would
        // do on Windows; Wine running as root opens one for writing all the same.)
        bool held;
    };
    struct Case {
        const char* what;
        std::vector<InfCopy> infs;
        bool driverFile;
        bool otherDriverFile;
        std::vector<int> controlSets;
        bool driverStore;
        int on32;
        int on64;
        bool redirectedStore = false;
    };
    const std::string oldCopy = InfOfSize(kOldId, 2000);
    const std::string newCopy = InfOfSize(kNewId, 3000);
    const Case cases[] = {
        { "old id copy alone", { { "oem9871.inf", oldCopy, false } }, false, false, {}, false, 2, 2 },
        { "copy, driver file, control set 3", { { "oem9871.inf", newCopy, false } }, true, false, { 3 }, false, 1, 2 },
        { "everything", { { "oem9871.inf", newCopy, false } }, true, false, { 3 }, true, 1, 1 },
        { "everything, the driver store only in the redirected view", { { "oem9871.inf", newCopy, false } }, true,
          false, { 3 }, false, 1, 2, true },
        { "no enumeration key", { { "oem9871.inf", newCopy, false } }, true, false, {}, true, 2, 2 },
        { "enumeration keys alone", {}, false, false, { 1, 2, 3, 4 }, false, 0, 0 },
        { "driver store and key alone", {}, false, false, { 1 }, true, 0, 0 },
        { "driver file alone", {}, true, false, {}, false, 2, 2 },
        { "other bitness' driver file", {}, false, true, { 1 }, true, 0, 0 },
        { "70,000-byte copy alone", { { "oem9871.inf", InfOfSize(kNewId, 70000), false } }, false, false, {}, false, 0, 0 },
        { "70,000-byte copy", { { "oem9871.inf", InfOfSize(kNewId, 70000), false } }, true, false, { 1 }, true, 2, 2 },
        { "65,536-byte copy", { { "oem9871.inf", InfOfSize(kNewId, 65536), false } }, true, false, { 1 }, true, 2, 2 },
        { "65,535-byte copy", { { "oem9871.inf", InfOfSize(kNewId, 65535), false } }, true, false, { 1 }, true, 1, 1 },
        { "5F3C copy naming neither id", { { "Vexo_USBdrv5F3C.inf", InfOfSize("VID_5F3C&PID_0102", 900), false } },
          false, false, { 2 }, true, 0, 0 },
        { "5F3C copy", { { "Vexo_USBdrv5F3C.inf", InfOfSize(kNewId, 900), false } }, true, false, { 2 }, true, 1, 1 },
        { "471 copy in lower case", { { "Vexo_USBdrv471.inf", InfOfSize("vid_0471&pid_0222", 900), false } },
          true, false, { 4 }, true, 1, 1 },
        { "copy held by another program", { { "oem9871.inf", newCopy, true } }, false, false, { 1 }, true, 0, 0 },
        { "only the second of two copies names an id",
          { { "oem9871.inf", InfOfSize("VID_1234&PID_0001", 800), false }, { "oem9872.inf", oldCopy, false } },
          true, false, { 1 }, true, 1, 1 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A native program has no redirected view of System32: there, what
        // these cases plant "where a 32-bit program sees it" is native evidence.
        if ((c.redirectedStore || c.otherDriverFile) && m_is64 && !ThisProgramUnderWow64()) continue;
        {
            Planted planted;
            std::vector<ScopedHandle> holders;
            for (const InfCopy& inf : c.infs) {
                planted.File(Inf(inf.name), inf.content);
                if (inf.held)
                    holders.emplace_back(::CreateFileA(Inf(inf.name).c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                                       OPEN_EXISTING, 0, nullptr));
            }
            if (c.driverFile) PlantDriverFile(planted);
            if (c.otherDriverFile) PlantOtherDriverFile(planted);
            for (int set : c.controlSets) planted.Key(EnumKey(set));
            if (c.driverStore) PlantDriverStore(planted);
            if (c.redirectedStore) PlantRedirectedDriverStore(planted);

            CTest_Vexo_USB_2008_Install probe;
            EXPECT_EQ(m_is64 ? c.on64 : c.on32, probe.GetInstalledState());
            // It only reads: a second look gives the same answer.
            EXPECT_EQ(m_is64 ? c.on64 : c.on32, probe.GetInstalledState());
        }
        CTest_Vexo_USB_2008_Install after;
        ASSERT_EQ(0, after.GetInstalledState()) << "evidence left behind";
    }
}

TEST_F(InstallationProbe, FoldersOfThisWindows)
{
    CTest_Vexo_USB_2008_Install probe;
    EXPECT_TRUE(probe.m_strInfDir.empty());
    EXPECT_TRUE(probe.m_strDriversDir.empty());
    probe.InitFolders();
    EXPECT_EQ(m_win, probe.m_szWinDir);
    EXPECT_EQ(m_win + "\\inf\\", probe.m_strInfDir);
    EXPECT_EQ(m_win + (ThisProgramUnderWow64() ? "\\Sysnative\\Drivers\\" : "\\System32\\Drivers\\"),
              probe.m_strDriversDir);
}

TEST_F(InstallationProbe, DriverFileOfEachBitness)
{
    CTest_Vexo_USB_2008_Install probe;
    probe.InitFolders();
    EXPECT_EQ(0, probe.DriverSysExists());
    Planted planted;
    PlantDriverFile(planted);
    EXPECT_EQ(m_is64 ? 0 : 1, probe.DriverSysExists());
    if (m_is64) {
        EXPECT_EQ(1, probe.DriverSys64Exists());
    }
}

TEST_F(InstallationProbe, InfSearchReportsTheIdsOfTheFirstCopyThatNamesOne)
{
    Planted planted;
    planted.File(Inf("oem9871.inf"), InfOfSize(std::string(kOldId) + "\r\n" + kNewId, 1200));
    planted.File(Inf("Vexo_USBdrv471.inf"), InfOfSize("Vid_0471&Pid_0222", 1200));
    planted.File(Inf("Vexo_USBdrv5F3C.inf"), InfOfSize(kNewId, 65536));
    CTest_Vexo_USB_2008_Install probe;
    probe.InitFolders();
    EXPECT_EQ(0x81, probe.FindInfWithIds(probe.m_strInfDir + "oem*.inf"));
    EXPECT_EQ(0x80, probe.FindInfWithIds(probe.m_strInfDir + "Vexo_USBdrv471.inf"));
    EXPECT_EQ(0, probe.FindInfWithIds(probe.m_strInfDir + "Vexo_USBdrv5F3C.inf"));
    EXPECT_EQ(0, probe.FindInfWithIds(probe.m_strInfDir + "oem98*.pnf"));
}

TEST_F(InstallationProbe, EnumerationKeyOfEachControlSet)
{
    Planted planted;
    planted.Key(EnumKey(2));
    for (int n = 0; n <= 5; ++n) {
        LogLines().clear();
        EXPECT_EQ(n == 2 ? 1 : 0, EnumKeyExists(n)) << "control set " << n;
        // Only a key that opens is named to the log.
        const std::vector<std::string> logged = { "  Opened Registry Key:", EnumKey(2) };
        EXPECT_EQ(n == 2 ? logged : std::vector<std::string>(), LogLines()) << "control set " << n;
    }
    EXPECT_EQ(1, RegKeyExists(HKEY_LOCAL_MACHINE, "SYSTEM\\ControlSet002\\Enum\\USB\\vid_5f3c&pid_0101"));
    EXPECT_EQ(0, RegKeyExists(HKEY_LOCAL_MACHINE, "SYSTEM\\ControlSet002\\Enum\\USB\\Vid_0471&PID_0222"));
}

TEST(HardwareIdMatch, IdsAnywhereInTheBytesWithoutRegardToCase)
{
    struct Case {
        std::string bytes;
        DWORD length;  // 0: all of them
        BYTE ids;
    };
    const Case cases[] = {
        { "", 0, 0 },
        { "VID_5F3C&PID_0101", 0, 0x01 },
        { "HW=USB\\vid_5f3c&pid_0101\r\n", 0, 0x01 },
        { "VID_0471&PID_0222", 0, 0x80 },
        { "Vid_0471&Pid_0222, VID_5F3C&PID_0101", 0, 0x81 },
        { "VID_5F3C&PID_010", 0, 0 },
        { "VID_5F3C PID_0101", 0, 0 },
        { "VID_5F3C&PID_0102 VID_0471&PID_0223", 0, 0 },
        // Bytes from 0x60 up lose bit 0x20 before the comparison, DEL included.
        { "VID\x7F" "5F3C&PID_0101", 0, 0x01 },
        { "VID_5F3C\x66PID_0101", 0, 0 },
        // Only the given length is searched.
        { "VID_5F3C&PID_0101", 16, 0 },
        { "xVID_0471&PID_0222", 18, 0x80 },
        { std::string("\0VID_0471&PID_0222", 18), 0, 0x80 },
    };
    CTest_Vexo_USB_2008_Install probe;
    for (const Case& c : cases) {
        const DWORD length = c.length ? c.length : static_cast<DWORD>(c.bytes.size());
        EXPECT_EQ(c.ids, probe.MatchHardwareIds(reinterpret_cast<const BYTE*>(c.bytes.data()), length)) << c.bytes;
    }
}

TEST(ProbeClass, RunTimeClassInformation)
{
    CTest_Vexo_USB_2008_Install probe;
    const CObject& object = probe;
    EXPECT_STREQ("CTest_Vexo_USB_2008_Install", object.GetRuntimeClass()->m_lpszClassName);
    EXPECT_EQ(sizeof(CTest_Vexo_USB_2008_Install), object.GetRuntimeClass()->m_nObjectSize);
}

}  // namespace

namespace {

// The id at every place in a larger block (the search tests several bytes at
// once), between bytes that look like its first letter without being it
// ('V' + 0x80 folds to 0xD6, 'W' and 'F' are neighbours), in either case.
TEST(HardwareIdMatch, EveryPositionOfTheIdInABlock)
{
    const std::string id = "vId_5f3C&pId_0101";
    const std::string filler = "WF\xD6\xF6v-V ";
    for (size_t size = id.size(); size < id.size() + 12; ++size) {
        for (size_t at = 0; at + id.size() <= size; ++at) {
            std::string block;
            while (block.size() < size) block += filler;
            block.resize(size);
            block.replace(at, id.size(), id);
            const BYTE* bytes = reinterpret_cast<const BYTE*>(block.data());
            EXPECT_EQ(0x01, MatchProductIds(bytes, block.size())) << "size " << size << ", at " << at;
            // Cut by one byte at either end, the id is not there.
            EXPECT_EQ(0, MatchProductIds(bytes, at + id.size() - 1)) << "size " << size << ", at " << at;
            EXPECT_EQ(0, MatchProductIds(bytes + at + 1, block.size() - at - 1)) << "size " << size << ", at " << at;
        }
    }
}

}  // namespace
