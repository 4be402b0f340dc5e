// The run's own folder against another account on the same PC: one that can
// create files and folders in the temporary folder (as users can in
// C:\Windows\Temp, where a run as the system account works) and tries to put
// its own files under the elevated run, or to make the run delete what it
// should not. Links and owners come through the seam where Wine cannot show
// them (support/planted_objects.h).
#include <gtest/gtest.h>
#include <sddl.h>
#include <string>
#include <vector>
#include "framework/handles.h"
#include "install/run_folder.h"
#include "support/planted_objects.h"
#include "support/seam_guard.h"
#include "ui/korvel_dlg.h"

namespace {

std::string Temp()
{
    char temp[MAX_PATH] = {};
    ::GetTempPathA(MAX_PATH, temp);
    return temp;
}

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
    ScopedHandle file(::CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                    OPEN_EXISTING, 0, nullptr));
    if (!file) return "<missing>";
    std::string content;
    char buffer[256];
    DWORD read = 0;
    while (::ReadFile(file.Get(), buffer, sizeof buffer, &read, nullptr) && read > 0) content.append(buffer, read);
    return content;
}

// A folder of files that a link may point to: a stand-in for System32\drivers.
struct Target {
    explicit Target(const std::string& name) : path(Temp() + name)
    {
        Clear();
        ::CreateDirectoryA(path.c_str(), nullptr);
        ::CreateDirectoryA((path + "\\sub").c_str(), nullptr);
        for (const char* file : kFiles) Write(path + "\\" + file, file);
        ::SetFileAttributesA((path + "\\" + kFiles[0]).c_str(), FILE_ATTRIBUTE_READONLY);
    }
    ~Target() { Clear(); }
    void Clear()
    {
        for (const char* file : kFiles) {
            ::SetFileAttributesA((path + "\\" + file).c_str(), FILE_ATTRIBUTE_NORMAL);
            ::DeleteFileA((path + "\\" + file).c_str());
        }
        ::RemoveDirectoryA((path + "\\sub").c_str());
        ::RemoveDirectoryA(path.c_str());
    }
    // Every file, with what it held.
    void ExpectWhole() const
    {
        for (const char* file : kFiles) EXPECT_EQ(file, Read(path + "\\" + file)) << path << "\\" << file;
    }
    static constexpr const char* kFiles[] = { "driver.sys", "other.sys", "sub\\nested.sys" };
    const std::string path;
};
constexpr const char* Target::kFiles[];

// A process that has ended, whose id a killed run's folder names.
DWORD EndedProcessId()
{
    STARTUPINFOA startup = {};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION ended = {};
    char command[] = "cmd.exe /c exit";
    if (!::CreateProcessA(nullptr, command, nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &ended)) return 0;
    ::WaitForSingleObject(ended.hProcess, 10000);
    ::CloseHandle(ended.hThread);
    ::CloseHandle(ended.hProcess);
    return ended.dwProcessId;
}

// A junction planted inside the run's folder while the run works: removing
// the folder removes the link and never enters it.
TEST(RunFolderLinks, LinkPlantedInsideIsRemovedAsALink)
{
    const Target target("kv_link_target");
    SeamGuard seam;
    std::string made;
    {
        CRunFolder work;
        DWORD error = ERROR_SUCCESS;
        ASSERT_TRUE(work.Make(error)) << error;
        made = work.Path();
        ASSERT_TRUE(MakeFolderLink(target.path, made + "\\drivers"));
        ListAsLink("drivers");
        Write(made + "\\copy.inf", "copy");
    }
    target.ExpectWhole();
    EXPECT_FALSE(Exists(made + "\\copy.inf"));
    RemoveFolderLink(made + "\\drivers");
    ::RemoveDirectoryA(made.c_str());
}

// Folders of a killed run's name that the next run must leave alone: a link
// (to a folder of files), and one another account made. A real one left by
// a killed run still goes.
TEST(RunFolderLinks, LeftFoldersThatAreLinksOrAnotherAccountsStay)
{
    const Target target("kv_left_link_target");
    const DWORD ended = EndedProcessId();
    ASSERT_NE(0u, ended);
    const std::string prefix = Temp() + "KorvelRun" + std::to_string(ended) + "-";
    const std::string linked = prefix + "1", others = prefix + "2", left = prefix + "3";
    SeamGuard seam;
    ASSERT_TRUE(MakeFolderLink(target.path, linked));
    ListAsLink("KorvelRun" + std::to_string(ended) + "-1");
    for (const std::string& folder : { others, left }) {
        ::CreateDirectoryA(folder.c_str(), nullptr);
        Write(folder + "\\Vexo_USBdrvDEL.inf", "left");
    }
    AnswerOtherOwner(others);
    {
        CRunFolder work;
        DWORD error = ERROR_SUCCESS;
        EXPECT_TRUE(work.Make(error)) << error;
    }
    target.ExpectWhole();
    EXPECT_EQ("left", Read(others + "\\Vexo_USBdrvDEL.inf"));
    EXPECT_FALSE(Exists(left));
    RemoveFolderLink(linked);
    ::DeleteFileA((others + "\\Vexo_USBdrvDEL.inf").c_str());
    ::RemoveDirectoryA(others.c_str());
}

// The folder is made with an access list of its own, never over a folder of
// that name that is there already.
std::vector<std::string> g_accessLists;
std::string g_takenFirst;
BOOL WINAPI TakenFirst(LPCSTR path, LPSECURITY_ATTRIBUTES security)
{
    char* text = nullptr;
    if (security && security->lpSecurityDescriptor &&
        ::ConvertSecurityDescriptorToStringSecurityDescriptorA(security->lpSecurityDescriptor, SDDL_REVISION_1,
                                                               DACL_SECURITY_INFORMATION, &text, nullptr)) {
        g_accessLists.push_back(text);
        ::LocalFree(text);
    } else {
        g_accessLists.push_back("<none>");
    }
    // Another account has taken the first name drawn, with a file in it.
    if (g_takenFirst.empty()) {
        g_takenFirst = path;
        RealWin().CreateDirectoryA(path, nullptr);
        Write(g_takenFirst + "\\Vexo_USBdrvDEL.inf", "theirs");
    }
    return RealWin().CreateDirectoryA(path, security);
}

TEST(RunFolderPlanting, OwnAccessListAndNeverAFolderThatIsThere)
{
    SeamGuard seam;
    g_accessLists.clear();
    g_takenFirst.clear();
    g_Win.CreateDirectoryA = TakenFirst;
    {
        CRunFolder work;
        DWORD error = ERROR_SUCCESS;
        ASSERT_TRUE(work.Make(error)) << error;
        EXPECT_NE(g_takenFirst, work.Path());
    }
    // Administrators and the system only, inherited by all it holds, nothing
    // inherited from the temporary folder.
    EXPECT_EQ((std::vector<std::string>{ "D:P(A;OICI;FA;;;SY)(A;OICI;FA;;;BA)", "D:P(A;OICI;FA;;;SY)(A;OICI;FA;;;BA)" }),
              g_accessLists);
    EXPECT_EQ("theirs", Read(g_takenFirst + "\\Vexo_USBdrvDEL.inf"));
    ::DeleteFileA((g_takenFirst + "\\Vexo_USBdrvDEL.inf").c_str());
    ::RemoveDirectoryA(g_takenFirst.c_str());
}

// A user plants the deletion INF in the run's folder while the run waits
// before it copies the INF there, keeps the file open and writes it again
// once the copy is made, before the engine reads it. The folder's name is
// guessed (from the process id and the clock), or read from a listing of the
// temporary folder (on Windows the folder's access list then refuses the
// file; Wine applies none, so the copy itself must refuse it).
TEST(RunFolderPlanting, DeletionInfPlantedInTheRunsFolderIsNotUsed)
{
    const std::string program = Temp() + "kv_planted_del";
    ::CreateDirectoryA(program.c_str(), nullptr);
    ::CreateDirectoryA((program + "\\DriverDEL").c_str(), nullptr);
    Write(program + "\\DriverDEL\\Vexo_USBdrvDEL.___", "deletion inf");
    struct Case {
        const char* what;
        bool listed;
        FileTake result;
    };
    const Case cases[] = {
        { "a guessed name", false, FileTake::Copied },
        { "a name read from a listing", true, FileTake::Unreadable },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CKorvelDlg dlg;
        DelInfTake taken;
        std::string copied;
        {
            CRunFolder work;
            const DWORD before = ::GetTickCount();
            DWORD error = ERROR_SUCCESS;
            ASSERT_TRUE(work.Make(error)) << error;
            std::vector<std::string> folders;
            const std::string prefix = Temp() + "KorvelRun" + std::to_string(::GetCurrentProcessId()) + "-";
            if (c.listed) {
                WIN32_FIND_DATAA found;
                ScopedFind search(::FindFirstFileA((prefix + "*").c_str(), &found));
                if (search) {
                    do folders.push_back(Temp() + found.cFileName);
                    while (::FindNextFileA(search.Get(), &found));
                }
            } else {
                for (DWORD n = before % 100000, last = ::GetTickCount() % 100000 + 3; n <= last; ++n)
                    if (Exists(prefix + std::to_string(n))) folders.push_back(prefix + std::to_string(n));
            }
            std::vector<ScopedHandle> planted;
            for (const std::string& folder : folders) {
                planted.emplace_back(::CreateFileA((folder + "\\Vexo_USBdrvDEL.inf").c_str(), GENERIC_WRITE,
                                                   FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                                   CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
            }
            EXPECT_EQ(c.listed, !planted.empty());

            taken = dlg.CopyDelInf(program + "\\DriverDEL\\Vexo_USBdrvDEL.inf", work);
            for (ScopedHandle& file : planted) {
                DWORD written = 0;
                ::SetFilePointer(file.Get(), 0, nullptr, FILE_BEGIN);
                ::WriteFile(file.Get(), "planted", 7, &written, nullptr);
                ::SetEndOfFile(file.Get());
            }
            planted.clear();
            copied = taken.result == FileTake::Copied ? Read(taken.copy) : std::string();
        }
        EXPECT_EQ(static_cast<int>(c.result), static_cast<int>(taken.result));
        if (c.result == FileTake::Copied) {
            EXPECT_EQ("deletion inf", copied);
        } else {
            EXPECT_EQ(static_cast<DWORD>(ERROR_FILE_EXISTS), taken.error);
        }
    }
    ::DeleteFileA((program + "\\DriverDEL\\Vexo_USBdrvDEL.___").c_str());
    ::RemoveDirectoryA((program + "\\DriverDEL").c_str());
    ::RemoveDirectoryA(program.c_str());
}

}  // namespace
