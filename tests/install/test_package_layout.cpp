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
#include "ui/korvel_dlg.h"

namespace {

const char* g_commandLine = "";
LPSTR WINAPI FakeCommandLine() { return const_cast<LPSTR>(g_commandLine); }

bool Exists(const std::string& path) { return ::GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

void Write(const std::string& path, const std::string& content)
{
    ScopedHandle file(::CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
    ASSERT_TRUE(file.Valid()) << path;
    DWORD written = 0;
    ::WriteFile(file.Get(), content.data(), static_cast<DWORD>(content.size()), &written, nullptr);
}

std::string Read(const std::string& path)
{
    ScopedHandle file(::CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr));
    if (!file) return "<missing>";
    char buffer[256];
    DWORD read = 0;
    ::ReadFile(file.Get(), buffer, sizeof buffer, &read, nullptr);
    return std::string(buffer, read);
}

void RemoveTree(const std::string& folder)
{
    WIN32_FIND_DATAA found;
    ScopedFind search(::FindFirstFileA((folder + "\\*").c_str(), &found));
    if (search) {
        do {
            const std::string name = found.cFileName;
            if (name == "." || name == "..") continue;
            const std::string path = folder + "\\" + name;
            if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
                RemoveTree(path);
            else
                ::DeleteFileA(path.c_str());
        } while (::FindNextFileA(search.Get(), &found));
    }
    search.Reset();
    ::RemoveDirectoryA(folder.c_str());
}

// A fresh folder in the temporary folder, removed with everything in it.
class TempFolder {
public:
    explicit TempFolder(const std::string& name)
    {
        char temp[MAX_PATH] = {};
        ::GetTempPathA(MAX_PATH, temp);
        m_path = std::string(temp) + name;
        RemoveTree(m_path);
        ::CreateDirectoryA(m_path.c_str(), nullptr);
    }
    ~TempFolder() { RemoveTree(m_path); }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    const std::string& Path() const { return m_path; }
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
DWORD WINAPI FakeModuleFileName(HMODULE module, LPSTR name, DWORD size)
{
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
    expected.erase(expected.find_last_of('\\'));
    ::CharUpperBuffA(&expected[0], static_cast<DWORD>(expected.size()));

    CKorvelDlg dlg;
    EXPECT_EQ(1, dlg.GetAppDir(dlg.m_strAppDir));
    EXPECT_EQ(expected, dlg.m_strAppDir) << "command line: " << ::GetCommandLineA();
}

TEST(VistaCatalog, CopiedOverThePlainCatalogueOfThisBitness)
{
    const char* arch = std::getenv("KORVEL_TEST_ARCH");
    if (!arch) GTEST_SKIP() << "run through the Wine harness";
    const bool is64 = std::string(arch) == "64";

    struct Case {
        const char* what;
        bool vistaCatalogues;
    };
    const Case cases[] = { { "package with Vista catalogues", true }, { "package without them", false } };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder package("kv_vista_catalog");
        const std::string folder64 = package.Make("64BIT");
        Write(package.Path() + "\\vexo_usbdrv_2008.cat", "plain 32");
        Write(folder64 + "\\vexo_usbdrv10_02.cat", "plain 64");
        if (c.vistaCatalogues) {
            Write(package.Path() + "\\vexo_usbdrv_2008_vista.cat", "vista 32");
            Write(folder64 + "\\vexo_usbdrv10_02_vista.cat", "vista 64");
        }

        SeamGuard guard;
        DWORD& slept = RecordSleeps();
        CKorvelDlg dlg;
        dlg.m_strAppDir = package.Path();
        dlg.UseVistaCatalog();

        EXPECT_EQ(100u, slept);
        const bool copied32 = c.vistaCatalogues && !is64;
        const bool copied64 = c.vistaCatalogues && is64;
        EXPECT_EQ(copied32 ? "vista 32" : "plain 32", Read(package.Path() + "\\vexo_usbdrv_2008.cat"));
        EXPECT_EQ(copied64 ? "vista 64" : "plain 64", Read(folder64 + "\\vexo_usbdrv10_02.cat"));
    }
}

TEST(DeletionInf, UsableAndParkedNames)
{
    const char usable[] = "Vexo_USBdrvDEL.inf";
    const char parked[] = "Vexo_USBdrvDEL.___";
    enum Sink { Nothing, NotFound, NotRenamed };
    struct Case {
        const char* what;
        const char* present;  // name of the file before, nullptr: none
        bool held;            // another program holds it open and lets nobody rename it
        const char* given;    // name in the path handed over
        BYTE mode;
        const char* after;    // name of the file after, nullptr: none
        Sink sink;
    };
    const Case cases[] = {
        { "unpark", parked, false, usable, 1, usable, Nothing },
        { "park", usable, false, usable, 2, parked, Nothing },
        { "already usable", usable, false, usable, 1, usable, Nothing },
        { "already parked", parked, false, usable, 2, parked, Nothing },
        { "any other mode parks", usable, false, usable, 0, parked, Nothing },
        { "given under the parked name", parked, false, parked, 1, usable, Nothing },
        { "found under another extension", "Vexo_USBdrvDEL.bak", false, usable, 1, usable, Nothing },
        { "missing", nullptr, false, usable, 1, nullptr, NotFound },
        { "rename refused", parked, true, usable, 1, parked, NotRenamed },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder program("kv_del_inf");
        const std::string folder = program.Make("DriverDEL");
        ScopedHandle holder;
        if (c.present) {
            Write(folder + "\\" + c.present, "deletion inf");
            if (c.held)
                holder.Reset(::CreateFileA((folder + "\\" + c.present).c_str(), GENERIC_READ,
                                           FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0, nullptr));
        }

        LogLines().clear();
        CKorvelDlg dlg;
        dlg.SwapDelInfExtension(folder + "\\" + c.given, c.mode);
        holder.Reset();

        for (const char* name : { usable, parked, "Vexo_USBdrvDEL.bak" }) {
            const bool expected = c.after && std::string(name) == c.after;
            EXPECT_EQ(expected, Exists(folder + "\\" + name)) << name;
        }
        if (c.after) {
            EXPECT_EQ("deletion inf", Read(folder + "\\" + c.after));
        }
        std::vector<std::string> sink;
        if (c.sink == NotFound) sink = { "     ", folder + "\\Vexo_USBdrvDEL.???", ":   file not found\r\n" };
        if (c.sink == NotRenamed) sink = { "     ", folder + "\\" + c.present, ":   file not renamed\r\n" };
        EXPECT_EQ(sink, LogLines());
    }
}

TEST(DeletionInf, WholePathsUpToTheSystemLimit)
{
    const std::string name = "Vexo_USBdrvDEL";
    for (std::size_t length : { 127u, 128u, 129u, 180u, 258u, 259u }) {
        SCOPED_TRACE(testing::Message() << "path of " << length << " characters");
        TempFolder program("kv_del_long");
        // Pad one folder so that folder, backslash and file name make exactly `length`.
        const std::size_t fixed = program.Path().size() + 2 + name.size() + 4;
        ASSERT_LT(fixed, length);
        const std::string folder = program.Make(std::string(length - fixed, 'd'));
        const std::string path = folder + "\\" + name + ".inf";
        ASSERT_EQ(length, path.size());
        Write(folder + "\\" + name + ".___", "deletion inf");

        LogLines().clear();
        CKorvelDlg dlg;
        dlg.SwapDelInfExtension(path, 1);
        EXPECT_TRUE(Exists(path));
        EXPECT_FALSE(Exists(folder + "\\" + name + ".___"));
        EXPECT_TRUE(LogLines().empty());

        dlg.SwapDelInfExtension(path, 2);
        EXPECT_FALSE(Exists(path));
        EXPECT_TRUE(Exists(folder + "\\" + name + ".___"));
    }
}

TEST(DeletionInf, PathOverTheSystemLimitIsNotCut)
{
    // Cut short, it could name another file; whole, no file function takes it.
    for (std::size_t length : { 260u, 300u }) {
        SCOPED_TRACE(testing::Message() << "path of " << length << " characters");
        const std::string path = "C:\\" + std::string(length - 22, 'd') + "\\Vexo_USBdrvDEL.inf";
        ASSERT_EQ(length, path.size());
        LogLines().clear();
        CKorvelDlg dlg;
        dlg.SwapDelInfExtension(path, 1);
        const std::vector<std::string> sink = { "     ", path.substr(0, length - 3) + "???", ":   file not found\r\n" };
        EXPECT_EQ(sink, LogLines());
    }
}

}  // namespace
