// The driver package layout on real files: the program folder from the
// program's own file, the Vista catalogue copy, and the deletion INF's two names.
#include <gtest/gtest.h>
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>
#include "support/test_app.h"
#include "framework/handles.h"
#include "support/recording_log_sink.h"
#include "support/seam_guard.h"
#include "framework/system_text.h"
#include "install/inf_source_files.h"
#include "install/run_folder.h"
#include "ui/korvel_dlg.h"

namespace {

// Borrows the text of the current case: the pointer goes straight into that case's std::string, so
// the string has to live as long as GetAppDir may ask for the command line.
const char* g_commandLine = "";
// The cast is needed because the Windows signature returns a mutable LPSTR; the text behind it is
// still to be treated as read-only.
LPSTR WINAPI FakeCommandLine() { return const_cast<LPSTR>(g_commandLine); }

// True for a folder as well as for a file, which lets the tests ask about a run's folder with the
// same call. Any failure to get the attributes counts as absent.
bool Exists(const std::string& path) { return ::GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

// Returns void because ASSERT_TRUE leaves its function with a plain return. A failed open
// therefore ends this helper, not the calling test, although the test is still marked as failed.
// CREATE_ALWAYS replaces earlier content, and the handle closes on return, so its exclusive
// sharing mode does not block later readers.
void Write(const std::string& path, const std::string& content)
{
    ScopedHandle file(::CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
    ASSERT_TRUE(file.Valid()) << path;
    DWORD written = 0;
    ::WriteFile(file.Get(), content.data(), static_cast<DWORD>(content.size()), &written, nullptr);
}

// An open that fails gives "<missing>", which keeps it apart from an empty file, read as "". A
// file held with share mode 0 also reads as "<missing>", so callers take their listings while no
// such holder is open.
std::string Read(const std::string& path)
{
    ScopedHandle file(::CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr));
    if (!file) return "<missing>";
    std::string content;
    char buffer[256];
    // ReadFile reports the end of a file as success with zero bytes, hence the second condition in
    // the loop. A file of 600 bytes arrives as 256, 256 and 88.
    DWORD read = 0;
    while (::ReadFile(file.Get(), buffer, sizeof buffer, &read, nullptr) && read > 0) content.append(buffer, read);
    return content;
}

// Works depth first, since RemoveDirectoryA refuses a folder that still has entries. Results are
// ignored, so calling it on a folder that does not exist does nothing; TempFolder relies on that
// before it creates its own.
void RemoveTree(const std::string& folder)
{
    WIN32_FIND_DATAA found;
    ScopedFind search(::FindFirstFileA((folder + "\\*").c_str(), &found));
    if (search) {
        do {
            const std::string name = found.cFileName;
            // Without this test "." would recurse into the same folder without end and ".." would
            // climb out and delete the parent's files.
            if (name == "." || name == "..") continue;
            const std::string path = folder + "\\" + name;
            if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
                RemoveTree(path);
            else
                ::DeleteFileA(path.c_str());
        } while (::FindNextFileA(search.Get(), &found));
    }
    // An open search keeps a handle on the folder, so it has to be closed before the folder can be
    // removed.
    search.Reset();
    ::RemoveDirectoryA(folder.c_str());
}

// A fresh folder in the temporary folder, removed with everything in it.
class TempFolder {
public:
    // The name is fixed, so a test that was broken off may have left files here; they are removed
    // first, or they would turn up in a later Listing. Two runs at the same time would share the
    // folder.
    explicit TempFolder(const std::string& name)
    {
        char temp[MAX_PATH] = {};
        ::GetTempPathA(MAX_PATH, temp);
        // GetTempPathA ends its result with a backslash, so the name follows directly.
        m_path = std::string(temp) + name;
        RemoveTree(m_path);
        ::CreateDirectoryA(m_path.c_str(), nullptr);
    }
    ~TempFolder() { RemoveTree(m_path); }
    // A copy's destructor would remove the folder while the original still uses it.
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    const std::string& Path() const { return m_path; }
    // CreateDirectoryA makes one level at a time, so the path is built up piece by piece:
    // "64BIT\extra" creates 64BIT, then 64BIT\extra, and the full path of the last is returned.
    // Levels that exist already are passed over, which allows several calls with a common parent.
    std::string Make(const std::string& sub) const
    {
        std::string path = m_path;
        for (std::size_t at = 0; at < sub.size();) {
            std::size_t end = sub.find('\\', at);
            if (end == std::string::npos) end = sub.size();
            path += "\\" + sub.substr(at, end - at);
            ::CreateDirectoryA(path.c_str(), nullptr);
            at = end + 1;
        }
        return path;
    }

private:
    std::string m_path;
};

// The program's own file, as Windows reports it: the path, cut to the buffer.
std::string g_programFile;
// A cut path is reported by returning the buffer size itself. With a path of 10 characters, a
// buffer of 11 takes it whole and 10 is returned; a buffer of 10 gets 9 characters and a
// terminator, and 10 is returned again, now equal to the size.
DWORD WINAPI FakeModuleFileName(HMODULE module, LPSTR name, DWORD size)
{
    // Size 0 has to leave here: size - 1 would wrap to the largest DWORD and the copy below would
    // write the whole path into no room at all.
    if (module != nullptr || size == 0) return 0;
    const DWORD length = static_cast<DWORD>(std::min<std::size_t>(g_programFile.size(), size - 1));
    std::memcpy(name, g_programFile.data(), length);
    name[length] = '\0';
    return length < g_programFile.size() ? size : length;
}

TEST(ProgramFolder, FolderOfTheProgramsOwnFileWhateverTheCommandLine)
{
    struct Case {
        std::string commandLine, programFile, folder;
    };
    // The expected folder is in upper case, with backslashes and without a final one, so a program
    // in the root of a drive gives "C:" and not "C:\". Several rows pair one program file with
    // different command lines and expect the same folder.
    const Case cases[] = {
        { "\"C:\\Tools\\Setup\\test_package_layout.exe\"", "C:\\Tools\\Setup\\test_package_layout.exe", "C:\\TOOLS\\SETUP" },
        { "\"C:\\Program Files\\Vexo USB\\Test_Package_Layout.exe\" FROMINSTALL",
          "C:\\Program Files\\Vexo USB\\Test_Package_Layout.exe", "C:\\PROGRAM FILES\\VEXO USB" },
        { "\"C:\\test_package_layout.exe\"", "C:\\test_package_layout.exe", "C:" },
        // Typed in its own folder, without a path.
        { "test_package_layout ENGLISH", "C:\\Tools\\Setup\\test_package_layout.exe", "C:\\TOOLS\\SETUP" },
        { "\"test_package_layout.exe\"", "C:\\Tools\\Setup\\test_package_layout.exe", "C:\\TOOLS\\SETUP" },
        // Under short names, the program's own one too.
        { "C:\\PROGRA~1\\VEXOUS~1\\TEST_P~1.EXE", "C:\\PROGRA~1\\VEXOUS~1\\TEST_P~1.EXE", "C:\\PROGRA~1\\VEXOUS~1" },
        // With forward slashes, and by a path relative to the current folder.
        { "C:/Tools/Setup/test_package_layout.exe", "C:\\Tools\\Setup\\test_package_layout.exe", "C:\\TOOLS\\SETUP" },
        { "setup\\test_package_layout.exe", "C:\\Tools\\Setup\\test_package_layout.exe", "C:\\TOOLS\\SETUP" },
        { "C:/Tools/Setup/test_package_layout.exe", "C:/Tools/Setup/test_package_layout.exe", "C:\\TOOLS\\SETUP" },
        // The folder does not depend on the program's file name.
        { "C:\\Tools\\Setup\\Korvel.exe", "C:\\Tools\\Setup\\Korvel.exe", "C:\\TOOLS\\SETUP" },
        { "", "\\\\server\\share\\setup\\test_package_layout.exe", "\\\\SERVER\\SHARE\\SETUP" },
        // A path the buffer cannot hold is not taken.
        { "", "C:\\" + std::string(1100, 'd') + "\\test_package_layout.exe", "" },
    };
    SeamGuard guard;
    g_Win.GetCommandLineA = FakeCommandLine;
    g_Win.GetModuleFileNameA = FakeModuleFileName;
    CKorvelDlg dlg;
    for (const Case& c : cases) {
        g_commandLine = c.commandLine.c_str();
        g_programFile = c.programFile;
        // A leftover value shows whether GetAppDir really writes its result. It matters most for
        // the path that is too long, where the call still returns 1 and the folder has to come
        // back empty.
        std::string folder = "C:\\stale";
        EXPECT_EQ(1, dlg.GetAppDir(folder));
        EXPECT_EQ(c.folder, folder) << c.commandLine << " / " << c.programFile.substr(0, 60);
    }
}

TEST(ProgramFolder, OfThisProgram)
{
    char module[MAX_PATH] = {};
    ::GetModuleFileNameA(nullptr, module, MAX_PATH);
    std::string expected(module);
    // Erasing from the last backslash takes the separator along with the file name, matching the
    // form GetAppDir returns.
    expected.erase(expected.find_last_of('\\'));
    ::CharUpperBuffA(&expected[0], static_cast<DWORD>(expected.size()));

    CKorvelDlg dlg;
    // The member itself is handed in as the output, so the function has to cope with writing into
    // its own object.
    EXPECT_EQ(1, dlg.GetAppDir(dlg.m_strAppDir));
    EXPECT_EQ(expected, dlg.m_strAppDir) << "command line: " << ::GetCommandLineA();
}

// The files of a folder and those of its subfolders, with their contents.
std::vector<std::string> Listing(const std::string& folder, const std::string& sub = "")
{
    // Folders without files leave no trace in the result, so comparing two listings does not
    // notice an empty folder that came or went.
    std::vector<std::string> files;
    WIN32_FIND_DATAA found;
    ScopedFind search(::FindFirstFileA((folder + sub + "\\*").c_str(), &found));
    if (!search) return files;
    do {
        const std::string name = found.cFileName;
        if (name == "." || name == "..") continue;
        if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
            for (const std::string& inner : Listing(folder, sub + "\\" + name)) files.push_back(inner);
        } else {
            // Below the top, sub starts with a backslash, which is dropped here: sub "\extra" and
            // name "helper.dll" give "extra\helper.dll: helper". At the top sub is empty and the
            // name stands alone.
            files.push_back(sub.substr(sub.empty() ? 0 : 1) + (sub.empty() ? "" : "\\") + name + ": " +
                            Read(folder + sub + "\\" + name));
        }
    } while (::FindNextFileA(search.Get(), &found));
    // The order in which Windows finds files depends on the file system; sorting makes two
    // listings comparable with ==.
    std::sort(files.begin(), files.end());
    return files;
}

// An install INF whose files lie beside it, in a disk's folder and in a
// subfolder of their own entry.
const char kPackageInf[] =
    "[Version]\r\nSignature=\"$Windows NT$\"\r\n\r\n"
    "[SourceDisksNames]\r\n1 = %Disk%,,,\r\n2 = %Disk%,,,\\extra\r\n\r\n"
    "[SourceDisksFiles]\r\ndriver.sys = 1\r\nhelper.dll = 2 ; in the second disk's folder\r\n\r\n"
    "[SourceDisksFiles.amd64]\r\ndriver64.sys = 1,sub\r\n\r\n[Strings]\r\nDisk = \"disk\"\r\n";

// On Windows Vista the request takes the package's install INF, the files it
// copies, and the Vista catalogue under the plain catalogue's name, from a
// copy of the run's own; the package keeps its files.
TEST(VistaCatalog, CopiedWithTheInstallPackageIntoTheRunsFolder)
{
    const char* arch = std::getenv("KORVEL_TEST_ARCH");
    if (!arch) GTEST_SKIP() << "run through the Wine harness";
    const bool is64 = std::string(arch) == "64";
    const std::string plainName = is64 ? "vexo_usbdrv10_02.cat" : "vexo_usbdrv_2008.cat";

    // Held is an ordinary file that the test keeps open without sharing, so it exists but every
    // further attempt to open it fails.
    enum Content { Missing, Plain, Held };
    struct Case {
        const char* what;
        Content vista;           // the package's Vista catalogue
        bool ok;
        const char* catalogue;   // what the copy holds under the plain name
    };
    const Case cases[] = {
        { "package with its Vista catalogue", Plain, true, "vista" },
        { "package without it", Missing, true, "plain" },
        { "a Vista catalogue that cannot be read", Held, false, nullptr },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder package("kv_vista_catalog");
        // The 64-bit package lies one level down, in 64BIT, while the 32-bit one lies directly in
        // the package folder. The rest of the test works from dir and is the same for both.
        const std::string dir = is64 ? package.Make("64BIT") : package.Path();
        package.Make(is64 ? "64BIT\\extra" : "extra");
        package.Make(is64 ? "64BIT\\sub" : "sub");
        Write(dir + "\\Vexo.inf", kPackageInf);
        Write(dir + "\\driver.sys", "driver");
        Write(dir + "\\extra\\helper.dll", "helper");
        Write(dir + "\\sub\\driver64.sys", "driver 64");
        // Must be missing from the copy, which shows that the INF decides what is taken and not
        // the folder's content.
        Write(dir + "\\unrelated.txt", "not named by the INF");
        Write(dir + "\\" + plainName, "plain");
        const std::string vistaPath = dir + "\\" + (is64 ? "vexo_usbdrv10_02_vista.cat" : "vexo_usbdrv_2008_vista.cat");
        if (c.vista != Missing) Write(vistaPath, "vista");
        // Taken before the holder opens the Vista catalogue, because Read could not open it then.
        // The matching listing at the end comes after the holder's scope for the same reason.
        const std::vector<std::string> before = Listing(package.Path());

        SeamGuard guard;
        DWORD& slept = RecordSleeps();
        CKorvelDlg dlg;
        std::string infPath = dir + "\\Vexo.inf";
        // Lives outside the inner scope so that the folder can still be looked for once CRunFolder
        // has been destroyed.
        std::string made;
        {
            ScopedHandle holder;
            if (c.vista == Held)
                holder.Reset(::CreateFileA(vistaPath.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr));
            CRunFolder work;
            // infPath goes both ways: on success it names the INF in the run's folder, on failure
            // it keeps the package's own path.
            EXPECT_EQ(c.ok, dlg.UseVistaCatalog(work, infPath));
            made = work.Path();
            if (c.ok) {
                EXPECT_EQ(made + "\\Vexo.inf", infPath);
                // Listed in byte order, as Listing sorts: the capital V of Vexo.inf comes before
                // the small letters, and the catalogue, with its small v, comes last. The Vista
                // catalogue does not appear under its own name.
                EXPECT_EQ((std::vector<std::string>{ "Vexo.inf: " + std::string(kPackageInf), "driver.sys: driver",
                                                     "extra\\helper.dll: helper", "sub\\driver64.sys: driver 64",
                                                     plainName + ": " + c.catalogue }),
                          Listing(made));
                EXPECT_EQ(100u, slept);
                EXPECT_EQ("", dlg.m_strProgress);
            } else {
                EXPECT_EQ(dir + "\\Vexo.inf", infPath);
                // The same text goes to two places: indented and with a line end in the progress,
                // bare in the package fault.
                const std::string fault = vistaPath + " cannot be read: " + SystemErrorLine(ERROR_SHARING_VIOLATION);
                EXPECT_EQ("     " + fault + "\r\n", dlg.m_strProgress);
                EXPECT_EQ(fault, dlg.m_strPackageFault);
            }
        }
        // The run's folder goes with its owner.
        EXPECT_NE(std::string::npos, made.find("\\KorvelRun")) << made;
        EXPECT_FALSE(Exists(made)) << made;
        EXPECT_EQ(before, Listing(package.Path()));
    }
}

// Without its INF the package is not copied: the request reports the INF as
// not found.
TEST(VistaCatalog, PackageWithoutItsInstallInf)
{
    TempFolder package("kv_vista_no_inf");
    SeamGuard guard;
    RecordSleeps();
    CKorvelDlg dlg;
    CRunFolder work;
    std::string infPath = package.Path() + "\\Vexo.inf";
    // True does not by itself mean that a copy was made. Here it comes with an unchanged infPath
    // and no files in the run's folder.
    EXPECT_TRUE(dlg.UseVistaCatalog(work, infPath));
    EXPECT_EQ(package.Path() + "\\Vexo.inf", infPath);
    EXPECT_TRUE(Listing(work.Path()).empty());
    EXPECT_EQ("", dlg.m_strPackageFault);
}

TEST(InfSourceFiles, FilesTheInfNamesRelativeToItsFolder)
{
    struct Case {
        const char* what;
        std::string inf;
        std::vector<std::string> files;
    };
    // Names come out in the order they first appear: a.sys, b.sys, a.sys again and c.sys give
    // three entries. Folders are joined as disk, then entry, then file, so disk folder "\x86\" and
    // subfolder "sub" give "x86\sub\a.sys". The comma inside the quoted disk name does not count
    // as a separator. An entry is dropped if its folder holds "..", if its name is a full path, or
    // even for a lone "." in the middle of its subfolder.
    const Case cases[] = {
        { "one file", "[SourceDisksFiles]\r\nVexo_USBdrv10_01.sys = 1\r\n", { "Vexo_USBdrv10_01.sys" } },
        { "every platform's section, once each",
          "[SourceDisksFiles.x86]\na.sys=1\n[SourceDisksFiles.amd64]\nb.sys=1\na.sys=1\n[sourcedisksfiles]\nc.sys=1\n",
          { "a.sys", "b.sys", "c.sys" } },
        { "the disk's folder and the entry's subfolder",
          "[SourceDisksNames]\n1=\"Disk, one\",,,\\x86\\\n2=d,,,\n[SourceDisksFiles]\na.sys = 1 , sub\nb.dll=2\n\"c d.sys\"=1\n",
          { "x86\\sub\\a.sys", "b.dll", "x86\\c d.sys" } },
        { "comments and other sections",
          "; [SourceDisksFiles]\n[Strings]\nx.sys=1\n[SourceDisksFilesX]\ny.sys=1\n[SourceDisksFiles] ; files\n;z.sys=1\n"
          "w.sys=1 ; the driver\n",
          { "w.sys" } },
        { "nothing out of the INF's folder",
          "[SourceDisksNames]\n1=d,,,..\\up\n[SourceDisksFiles]\na.sys=1\nb.sys=2,..\nC:\\c.sys=2\nd.sys=2,sub\\.\\x\n",
          {} },
        { "no sections", "[Version]\nSignature=\"$Windows NT$\"\n", {} },
        { "empty", "", {} },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.files, InfSourceFiles(c.inf));
    }
}

TEST(DeletionInf, CopiedUnderItsUsableName)
{
    const char usable[] = "Vexo_USBdrvDEL.inf";
    const char parked[] = "Vexo_USBdrvDEL.___";
    struct Case {
        const char* what;
        const char* present;  // name of the file in the package, nullptr: none
        DWORD share;          // how another program that holds it open shares it; no holder when ~0
        const char* given;    // name in the path handed over
        FileTake result;
    };
    // Share mode 0 is a real value, meaning that nobody else gets in, so "no holder" needs one
    // that cannot be a sharing mode.
    const DWORD kFree = ~0u;
    // The name given and the name present differ in several rows: the file is found by its base
    // name whatever its extension, and the copy still gets the .inf name.
    const Case cases[] = {
        { "parked", parked, kFree, usable, FileTake::Copied },
        { "already usable", usable, kFree, usable, FileTake::Copied },
        { "given under the parked name", parked, kFree, parked, FileTake::Copied },
        { "found under another extension", "Vexo_USBdrvDEL.bak", kFree, usable, FileTake::Copied },
        // Others may read it but not change it, as on a read-only share.
        { "held by a reader", parked, FILE_SHARE_READ, usable, FileTake::Copied },
        { "held by a program that lets nobody in", parked, 0, usable, FileTake::Unreadable },
        { "missing", nullptr, kFree, usable, FileTake::Absent },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder program("kv_del_inf");
        const std::string folder = program.Make("DriverDEL");
        if (c.present) Write(folder + "\\" + c.present, "deletion inf");
        const std::vector<std::string> before = Listing(program.Path());
        ScopedHandle holder;
        if (c.present && c.share != kFree)
            holder.Reset(::CreateFileA((folder + "\\" + c.present).c_str(), GENERIC_READ, c.share, nullptr,
                                       OPEN_EXISTING, 0, nullptr));

        CKorvelDlg dlg;
        CRunFolder work;
        DWORD error = ERROR_SUCCESS;
        // CopyDelInf is given a folder that exists already, so Make comes first and its failure
        // ends the test.
        ASSERT_TRUE(work.Make(error)) << error;
        const DelInfTake taken = dlg.CopyDelInf(folder + "\\" + c.given, work);
        // Let go before the package is listed again; with share mode 0 still in force its file
        // would read as "<missing>" and the comparison with the earlier listing would fail.
        holder.Reset();

        EXPECT_EQ(static_cast<int>(c.result), static_cast<int>(taken.result));
        // The source is reported even when the file could not be read, so the user of the result
        // can name it.
        if (c.present) {
            EXPECT_EQ(folder + "\\" + c.present, taken.source);
        }
        const std::vector<std::string> copies = Listing(work.Path());
        if (c.result == FileTake::Copied) {
            EXPECT_EQ(work.Path() + "\\" + usable, taken.copy);
            EXPECT_EQ(std::vector<std::string>{ std::string(usable) + ": deletion inf" }, copies);
        } else {
            // The message is evaluated only when the check fails, so front() is not called on an
            // empty list.
            EXPECT_TRUE(copies.empty()) << copies.front();
        }
        if (c.result == FileTake::Unreadable) {
            EXPECT_EQ(static_cast<DWORD>(ERROR_SHARING_VIOLATION), taken.error);
        }
        EXPECT_EQ(before, Listing(program.Path()));
    }
}

TEST(DeletionInf, WholePathsUpToTheSystemLimit)
{
    const std::string name = "Vexo_USBdrvDEL";
    // 259 characters are the most that MAX_PATH allows, since its 260 include the terminator. The
    // first three lengths lie on both sides of 128.
    for (std::size_t length : { 127u, 128u, 129u, 180u, 258u, 259u }) {
        SCOPED_TRACE(testing::Message() << "path of " << length << " characters");
        TempFolder program("kv_del_long");
        // Pad one folder so that folder, backslash and file name make exactly `length`.
        const std::size_t fixed = program.Path().size() + 2 + name.size() + 4;
        // Keeps length - fixed above zero; it is unsigned and would otherwise wrap to a huge
        // count. With a program folder of 40 characters, fixed is 40 + 2 + 14 + 4 = 60, and a
        // length of 127 leaves 67 for padding.
        ASSERT_LT(fixed, length);
        // At length 259 this folder's path has 259 - 19 = 240 characters, still under the lower
        // limit of 248 that CreateDirectoryA sets for folders.
        const std::string folder = program.Make(std::string(length - fixed, 'd'));
        const std::string path = folder + "\\" + name + ".inf";
        ASSERT_EQ(length, path.size());
        // Only the parked name is on disk while the path asks for .inf. The last two checks then
        // show that the file was copied and not renamed in place.
        Write(folder + "\\" + name + ".___", "deletion inf");

        CKorvelDlg dlg;
        CRunFolder work;
        DWORD error = ERROR_SUCCESS;
        ASSERT_TRUE(work.Make(error));
        const DelInfTake taken = dlg.CopyDelInf(path, work);
        EXPECT_EQ(static_cast<int>(FileTake::Copied), static_cast<int>(taken.result));
        EXPECT_EQ("deletion inf", Read(taken.copy));
        EXPECT_TRUE(Exists(folder + "\\" + name + ".___"));
        EXPECT_FALSE(Exists(path));
    }
}

TEST(DeletionInf, PathOverTheSystemLimitIsNotCut)
{
    // Cut short, it could name another file; whole, no file function takes it.
    for (std::size_t length : { 260u, 300u }) {
        SCOPED_TRACE(testing::Message() << "path of " << length << " characters");
        // The 22 is 3 for "C:\" and 19 for the backslash and file name, so a length of 260 takes
        // 238 letters.
        const std::string path = "C:\\" + std::string(length - 22, 'd') + "\\Vexo_USBdrvDEL.inf";
        ASSERT_EQ(length, path.size());
        CKorvelDlg dlg;
        CRunFolder work;
        DWORD error = ERROR_SUCCESS;
        ASSERT_TRUE(work.Make(error));
        EXPECT_EQ(static_cast<int>(FileTake::Absent), static_cast<int>(dlg.CopyDelInf(path, work).result));
    }
}

// A run's folder goes with its owner; one a killed run left goes at the next
// run, one whose owner still runs stays.
TEST(RunFolder, RemovedAfterwardsAndAfterAKilledRun)
{
    char temp[MAX_PATH] = {};
    ::GetTempPathA(MAX_PATH, temp);
    std::string made;
    {
        CRunFolder work;
        DWORD error = ERROR_SUCCESS;
        ASSERT_TRUE(work.Make(error)) << error;
        made = work.Path();
        // A find result of 0 means that the path starts with this text. The process id in the name
        // is what ties a folder to its owner.
        EXPECT_EQ(0u, made.find(std::string(temp) + "KorvelRun" + std::to_string(::GetCurrentProcessId()) + "-"))
            << made;
        // The content is made awkward on purpose: a read-only file, which DeleteFileA refuses, and
        // a subfolder with a file in it. The destructor has to deal with both.
        Write(made + "\\copy.inf", "copy");
        ::SetFileAttributesA((made + "\\copy.inf").c_str(), FILE_ATTRIBUTE_READONLY);
        ::CreateDirectoryA((made + "\\sub").c_str(), nullptr);
        Write(made + "\\sub\\file.sys", "file");
    }
    EXPECT_FALSE(Exists(made));

    // A run's process that runs (held suspended), and one that has ended.
    STARTUPINFOA startup = {};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION running = {}, ended = {};
    // An array and not a literal, because CreateProcessA takes its command line as a mutable
    // string.
    char command[] = "cmd.exe /c exit";
    // Suspended, its main thread does not start, so the process cannot finish before the test ends
    // it and its id stays in use throughout.
    ASSERT_TRUE(::CreateProcessA(nullptr, command, nullptr, nullptr, FALSE, CREATE_SUSPENDED, nullptr, nullptr,
                                 &startup, &running));
    // Waited for and then stripped of its handles, since an open handle would keep the ended
    // process known to the system. The id in ended is a plain number and can still be used for the
    // folder name.
    ASSERT_TRUE(::CreateProcessA(nullptr, command, nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &ended));
    ::WaitForSingleObject(ended.hProcess, 10000);
    ::CloseHandle(ended.hThread);
    ::CloseHandle(ended.hProcess);
    const std::string left = std::string(temp) + "KorvelRun" + std::to_string(ended.dwProcessId) + "-7";
    const std::string kept = std::string(temp) + "KorvelRun" + std::to_string(running.dwProcessId) + "-7";
    // Left by an ended process whose id this one has been given again.
    const std::string reused = std::string(temp) + "KorvelRun" + std::to_string(::GetCurrentProcessId()) + "-1234567";
    for (const std::string& folder : { left, kept, reused }) {
        ::CreateDirectoryA(folder.c_str(), nullptr);
        // A file in each folder means that removal has to empty it first, and that a kept folder
        // can be checked for its content too.
        Write(folder + "\\Vexo_USBdrvDEL.inf", "left");
    }
    // Begins like a run's folder but goes on with letters where the process id would stand, so
    // matching on the first letters alone would remove it.
    const std::string other = std::string(temp) + "KorvelRunner";
    ::CreateDirectoryA(other.c_str(), nullptr);

    {
        CRunFolder work;
        DWORD error = ERROR_SUCCESS;
        ASSERT_TRUE(work.Make(error));
    }
    // These checks do not end the test when they fail, so the suspended process and the remaining
    // folders are still cleaned up below.
    EXPECT_FALSE(Exists(left));
    EXPECT_FALSE(Exists(reused));
    EXPECT_TRUE(Exists(kept + "\\Vexo_USBdrvDEL.inf"));
    EXPECT_TRUE(Exists(other)) << "not a run's folder";

    ::TerminateProcess(running.hProcess, 0);
    ::WaitForSingleObject(running.hProcess, 10000);
    ::CloseHandle(running.hThread);
    ::CloseHandle(running.hProcess);
    // The sweep left this folder alone because its process was running, so the test has to remove
    // it itself.
    RemoveTree(kept);
    ::RemoveDirectoryA(other.c_str());
}

}  // namespace
