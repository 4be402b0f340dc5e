// Removal of earlier installations, on real files planted in the prefix's
// Windows folders. The panel has no window here: the pane text is kept in
// m_strProgress and every appended text reaches the recording log sink.
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "support/test_app.h"
#include "platform/platform.h"
#include "framework/file_error.h"
#include "tools/prefixkit/prefix_kit.h"
#include "support/recording_log_sink.h"
#include "support/seam_guard.h"
#include "ui/korvel_dlg.h"

namespace {

const char kLoggerId[] = "USB\\VID_5F3C&PID_0101";

std::string Deleted(const std::string& path)
{
    return "  Delete " + path + "\r\n";
}

std::string NotDeleted(const std::string& path, DWORD error)
{
    return "  Delete " + path + "\r\n" + "     " + SystemText(error) + "\r\n";
}

// True when text is exactly the given parts in some order (the folder search
// reports files in the system's order).
bool IsConcatenationOf(std::string text, const std::vector<std::string>& parts)
{
    for (const std::string& part : parts) {
        size_t at = text.find(part);
        if (at == std::string::npos) return false;
        text.erase(at, part.size());
    }
    return text.empty();
}

std::string InfNaming(const std::string& hardwareId)
{
    return "[Version]\r\nSignature=\"$Windows NT$\"\r\n\r\n[Models]\r\n%Dev% = Install, " + hardwareId + "\r\n";
}

// The files deleted by name, in order, per bitness; the folder is the INF
// folder unless inDrivers is set.
struct Named {
    bool inDrivers;
    const char* name;
};
const Named kNamed32[] = {
    { false, "Vexo_USBdriver.inf" },  { false, "Vexo_USBdriver.pnf" },  { true, "Vexo_USBdriver.sys" },
    { false, "Vexo_USBdrv471.inf" },  { false, "Vexo_USBdrv471.pnf" },  { false, "Vexo_USBdrv5F3C.inf" },
    { false, "Vexo_USBdrv5F3C.pnf" }, { true, "Vexo_USBdrv10_01.sys" },
};
const Named kNamed64[] = { { false, "Vexo_USBdrv10_02.inf" }, { true, "Vexo_USBdrv64_10_02.sys" } };

std::string PathOf(const Named& file)
{
    return (file.inDrivers ? DriversDir() : InfDir()) + file.name;
}

class Removal : public ::testing::Test {
protected:
    void SetUp() override
    {
        App().m_strInfDir = InfDir();
        App().m_strDriversDir = DriversDir();
        LogLines().clear();
    }
    void RemoveAll() { dlg.RemoveOldDriverFiles(InfDir().c_str(), DriversDir().c_str()); }

    const bool is64 = Is64BitWindows();
    CKorvelDlg dlg;
    PlantedFiles planted;
};

TEST_F(Removal, DeletesTheFilesOfEarlierVersionsByNameForThisBitnessOnly)
{
    std::vector<std::string> expectedGone, expectedKept;
    for (const Named& file : kNamed32) {
        // Read-only, hidden and system files are deleted too.
        planted.Add(PathOf(file), "old driver file", FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM);
        (is64 ? expectedKept : expectedGone).push_back(PathOf(file));
    }
    for (const Named& file : kNamed64) {
        planted.Add(PathOf(file), "old driver file", FILE_ATTRIBUTE_READONLY);
        (is64 ? expectedGone : expectedKept).push_back(PathOf(file));
    }

    RemoveAll();

    std::string pane;
    for (const std::string& path : expectedGone) {
        EXPECT_FALSE(FileExists(path)) << path;
        pane += Deleted(path);
    }
    for (const std::string& path : expectedKept) EXPECT_TRUE(FileExists(path)) << path;
    EXPECT_EQ(pane, dlg.m_strProgress);
    EXPECT_EQ(static_cast<short>(2 * expectedGone.size()), dlg.m_nProgressCount);
    // Each report is two texts; the sink loses the carriage returns.
    ASSERT_GE(LogLines().size(), 2u);
    EXPECT_EQ("       Delete " + expectedGone[0], LogLines()[0]);
    EXPECT_EQ("     \n", LogLines()[1]);
}

TEST_F(Removal, NothingToDeleteGivesNoText)
{
    RemoveAll();
    EXPECT_EQ("", dlg.m_strProgress);
    EXPECT_TRUE(LogLines().empty());

    // An INF folder without numbered copies.
    RemoveTree("C:\\KorvelTest\\emptyinf");
    ::CreateDirectoryA("C:\\KorvelTest", nullptr);
    ::CreateDirectoryA("C:\\KorvelTest\\emptyinf", nullptr);
    dlg.RemoveOemInfCopies("C:\\KorvelTest\\emptyinf\\");
    EXPECT_EQ("", dlg.m_strProgress);
    RemoveTree("C:\\KorvelTest\\emptyinf");
}

TEST_F(Removal, NumberedInfCopiesThatNameTheLoggerGoWithTheirPnf)
{
    const std::string inf = InfDir();
    struct Copy {
        const char* name;
        std::string content;
        DWORD attributes;
        bool withPnf;
        bool gone32, gone64;
    };
    const std::string big(300000 - 60, ';');
    const std::string atLimit(262144 - (sizeof kLoggerId - 1), ' ');
    const Copy copies[] = {
        // Lower and mixed case count as the id.
        { "oem9901.inf", InfNaming("usb\\Vid_5f3c&pid_0101"), FILE_ATTRIBUTE_NORMAL, true, true, true },
        { "oem9902.inf", InfNaming("USB\\VID_0471&PID_0222"), FILE_ATTRIBUTE_NORMAL, true, false, false },
        { "oem9903.inf", big + InfNaming(kLoggerId), FILE_ATTRIBUTE_NORMAL, true, false, false },
        // In a comment at the very end, no PNF file beside it.
        { "oem9904.inf", "[Version]\r\n; was USB\\VID_5F3C&PID_0101", FILE_ATTRIBUTE_NORMAL, false, true, true },
        { "oem9905.inf", InfNaming("PCI\\VEN_8086&DEV_7110"), FILE_ATTRIBUTE_READONLY, true, false, false },
        // On 64-bit Windows a read-only copy cannot be opened for writing and stays.
        { "oem9906.inf", InfNaming(kLoggerId), FILE_ATTRIBUTE_READONLY, true, true, false },
        { "oem9907.inf", atLimit + kLoggerId, FILE_ATTRIBUTE_NORMAL, true, true, true },
    };
    std::vector<std::string> reports;
    for (const Copy& copy : copies) {
        const std::string path = inf + copy.name;
        const std::string pnf = path.substr(0, path.size() - 3) + "PNF";
        planted.Add(path, copy.content, copy.attributes);
        if (copy.withPnf) planted.Add(pnf, "precompiled");
        if (is64 ? copy.gone64 : copy.gone32)
            reports.push_back(copy.withPnf ? Deleted(pnf) : NotDeleted(pnf, ERROR_FILE_NOT_FOUND));
    }
    ASSERT_EQ(262144u, ReadTextFile(inf + "oem9907.inf").size());

    // Wine lets root, the user the tests run as, open a read-only file for
    // writing; Windows refuses, and that is what keeps oem9906 on 64-bit Windows.
    SeamGuard seam;
    ReadOnlyFilesRefuseWriting();
    dlg.RemoveOemInfCopies(inf.c_str());

    for (const Copy& copy : copies) {
        const std::string path = inf + copy.name;
        const std::string pnf = path.substr(0, path.size() - 3) + "PNF";
        const bool gone = is64 ? copy.gone64 : copy.gone32;
        EXPECT_EQ(!gone, FileExists(path)) << copy.name;
        if (copy.withPnf) {
            EXPECT_EQ(!gone, FileExists(pnf)) << copy.name;
        }
    }
    EXPECT_TRUE(IsConcatenationOf(dlg.m_strProgress, reports)) << dlg.m_strProgress;

    // Another product's copy keeps its content and its attributes.
    EXPECT_EQ(copies[4].content, ReadTextFile(inf + "oem9905.inf"));
    EXPECT_NE(0u, FileAttributes(inf + "oem9905.inf") & FILE_ATTRIBUTE_READONLY);
}

TEST_F(Removal, OtherProductsCopiesAreOnlyRead)
{
    const std::string inf = InfDir();
    const DWORD attributes = FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN;
    const std::string protectedCopy = planted.Add(inf + "oem9913.inf", InfNaming("PCI\\VEN_8086&DEV_7110"), attributes);
    const std::string readCopy = planted.Add(inf + "oem9914.inf", InfNaming("PCI\\VEN_8086&DEV_7111"));
    // Another program reads it and lets others only read it.
    HeldFile reader(readCopy, FILE_SHARE_READ);
    ASSERT_TRUE(reader.IsOpen());

    EXPECT_NO_THROW(dlg.RemoveOemInfCopies(inf.c_str()));

    // Read-only stays. (Hidden is not looked at: Wine keeps it only where the
    // file system takes extended attributes.)
    EXPECT_NE(0u, FileAttributes(protectedCopy) & FILE_ATTRIBUTE_READONLY);
    EXPECT_EQ(InfNaming("PCI\\VEN_8086&DEV_7111"), ReadTextFile(readCopy));
    EXPECT_EQ("", dlg.m_strProgress);
}

TEST_F(Removal, NumberedCopiesAreSearchedInTheApplicationsInfFolder)
{
    const std::string other = "C:\\KorvelTest\\otherinf\\";
    RemoveTree(other.substr(0, other.size() - 1));
    ::CreateDirectoryA("C:\\KorvelTest", nullptr);
    ::CreateDirectoryA(other.substr(0, other.size() - 1).c_str(), nullptr);
    WriteTextFile(other + "oem1.inf", InfNaming(kLoggerId));
    WriteTextFile(other + "oem1.PNF", "precompiled");
    App().m_strInfDir = other;

    RemoveAll();

    EXPECT_FALSE(FileExists(other + "oem1.inf"));
    EXPECT_EQ(Deleted(other + "oem1.PNF"), dlg.m_strProgress);
    RemoveTree(other.substr(0, other.size() - 1));
}

TEST_F(Removal, FileThatCannotBeDeletedIsReportedAndTheRemovalGoesOn)
{
    const Named* list = is64 ? kNamed64 : kNamed32;
    const size_t count = is64 ? 2 : 8;
    const std::string busy = planted.Add(PathOf(list[0]), "in use");
    const std::string last = planted.Add(PathOf(list[count - 1]), "old driver");
    // Another program reads and writes it but does not allow deletion.
    HeldFile holder(busy, FILE_SHARE_READ | FILE_SHARE_WRITE);
    ASSERT_TRUE(holder.IsOpen());

    EXPECT_EQ(0, dlg.DeleteLoggedFile(busy.c_str()));
    EXPECT_EQ(NotDeleted(busy, ERROR_SHARING_VIOLATION), dlg.m_strProgress);

    dlg.m_strProgress.clear();
    RemoveAll();
    EXPECT_TRUE(FileExists(busy));
    EXPECT_FALSE(FileExists(last));
    EXPECT_EQ(NotDeleted(busy, ERROR_SHARING_VIOLATION) + Deleted(last), dlg.m_strProgress);
}

TEST_F(Removal, FileInUseIsReportedAndTheRemovalGoesOn)
{
    const Named* list = is64 ? kNamed64 : kNamed32;
    const size_t lockedAt = is64 ? 0 : 2;  // an INF on 64-bit Windows, a driver file on 32-bit
    const std::string first = is64 ? std::string() : planted.Add(PathOf(list[0]), "old");
    const std::string locked = planted.Add(PathOf(list[lockedAt]), "in use");
    const std::string last = planted.Add(PathOf(is64 ? list[1] : list[7]), "old");
    const std::string copy = planted.Add(InfDir() + "oem9911.inf", InfNaming(kLoggerId));
    const std::string copyPnf = planted.Add(InfDir() + "oem9911.PNF", "precompiled");
    // Nobody else may open it: its attributes cannot be reset.
    HeldFile holder(locked, 0);
    ASSERT_TRUE(holder.IsOpen());

    EXPECT_NO_THROW(RemoveAll());

    EXPECT_TRUE(FileExists(locked));
    EXPECT_FALSE(FileExists(last));
    EXPECT_FALSE(FileExists(copy));
    EXPECT_EQ((is64 ? "" : Deleted(first)) + NotDeleted(locked, ERROR_SHARING_VIOLATION) + Deleted(last) +
                  Deleted(copyPnf),
              dlg.m_strProgress);
    EXPECT_EQ(0, dlg.DeleteLoggedFile(locked.c_str()));
}

TEST_F(Removal, NumberedCopyInUse)
{
    struct Case {
        const char* what;
        DWORD share;  // what the program that holds it lets others do
        std::string pane32;
    };
    const std::string copy = InfDir() + "oem9912.inf";
    const std::string pnf = InfDir() + "oem9912.PNF";
    const Case cases[] = {
        // Unreadable: nobody can tell whose it is; kept without a word.
        { "held without sharing", 0, "" },
        // Ours, but its attributes cannot be reset: reported, kept with its PNF.
        { "held by a reader", FILE_SHARE_READ, NotDeleted(copy, ERROR_SHARING_VIOLATION) },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PlantedFiles files;
        files.Add(copy, InfNaming(kLoggerId));
        files.Add(pnf, "precompiled");
        HeldFile holder(copy, c.share);
        ASSERT_TRUE(holder.IsOpen());
        dlg.m_strProgress.clear();

        // On 64-bit Windows the copy must open for writing too, so it is skipped.
        EXPECT_NO_THROW(dlg.RemoveOemInfCopies(InfDir().c_str()));
        EXPECT_TRUE(FileExists(copy));
        EXPECT_TRUE(FileExists(pnf));
        EXPECT_EQ(is64 ? "" : c.pane32, dlg.m_strProgress);
    }
}

} // namespace
