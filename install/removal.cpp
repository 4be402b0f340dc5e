// Removal of what earlier driver versions left in the Windows folders: fixed
// lists of INF, PNF and driver files, and every numbered INF copy that names
// the product's current hardware id, with its PNF file.
#include <string>
#include <vector>
#include "install/korvel_state.h"
#include "platform/platform.h"
#include "catalogue/catalogue.h"
#include "catalogue/message_ids.h"
#include "framework/file_status.h"
#include "framework/handles.h"
#include "framework/seam.h"
#include "install/id_search.h"
#include "install/layout_paths.h"
#include "install/install_procedures.h"
#include "install/product_files.h"

namespace {

struct OldFile {
    bool inDriversDir;
    const char* name;
};

const OldFile kOldFiles32[] = {
    { false, "Vexo_USBdriver.inf" },
    { false, "Vexo_USBdriver.pnf" },
    { true, "Vexo_USBdriver.sys" },
    { false, kInf471 },
    { false, "Vexo_USBdrv471.pnf" },
    { false, kInf5F3C },
    { false, "Vexo_USBdrv5F3C.pnf" },
    { true, kSys1001 },
};

const OldFile kOldFiles64[] = {
    { false, kInf1002 },
    { true, kSys64 },
};

// Longer files are not INF copies of ours and are not read.
const DWORD kMaxOemInfSize = 262144;

// The system's own explanation of an error code, empty when it has none.
std::string SystemErrorText(DWORD error)
{
    char text[1024];
    DWORD n = ::FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, error,
                               MAKELANGID(LANG_NEUTRAL, SUBLANG_DEFAULT), text, sizeof text, nullptr);
    return std::string(text, n);
}

// The pane report of one deletion: the path on success, the path and the
// system's explanation on failure.
void ReportDeletion(CInstallProcedures& dlg, const std::string& path, BOOL deleted, DWORD error)
{
    if (deleted) {
        dlg.AppendProgress(GetMessageText(MsgDelete) + path);
    } else {
        std::string reason = SystemErrorText(error);
        if (!reason.empty())
            dlg.AppendProgress(GetMessageText(MsgDelete) + path + "\r\n" + "     " + reason);
        else
            dlg.AppendProgress(GetMessageText(MsgUnknownError));
    }
    dlg.AppendProgress("\r\n");
}

// Whether the open numbered copy names the hardware id; longer files are not
// read.
bool NamesHardwareId(HANDLE file)
{
    DWORD high = 0;
    const DWORD size = ::GetFileSize(file, &high);
    if (size == INVALID_FILE_SIZE && ::GetLastError() != NO_ERROR) return false;
    if (high != 0 || size > kMaxOemInfSize) return false;
    std::vector<char> content(size + 100, 0);
    DWORD read = 0;
    if (!::ReadFile(file, content.data(), size, &read, nullptr)) read = 0;
    return ContainsHardwareId(reinterpret_cast<const unsigned char*>(content.data()), read, kHardwareId);
}

} // namespace

void CInstallProcedures::RemoveOldDriverFiles(const char* infDir, const char* driversDir)
{
    const bool is64 = Is64BitWindows();
    const OldFile* files = is64 ? kOldFiles64 : kOldFiles32;
    const size_t count = is64 ? sizeof kOldFiles64 / sizeof kOldFiles64[0] : sizeof kOldFiles32 / sizeof kOldFiles32[0];
    for (size_t i = 0; i < count; ++i) {
        std::string path = std::string(files[i].inDriversDir ? driversDir : infDir) + files[i].name;
        DeleteLoggedFile(path.c_str());
    }
    RemoveOemInfCopies(State().m_strInfDir.c_str());
}

int CInstallProcedures::DeleteLoggedFile(const char* path)
{
    CFileStatus status;
    if (!CFile::GetStatus(path, status)) return 1;

    // Read-only, hidden or system files cannot be deleted; the file error of a
    // file in use leaves the whole removal from here.
    status.m_attribute = kvNormal;
    CFile::SetStatus(path, status);

    BOOL deleted = ::DeleteFileA(path);
    DWORD error = deleted ? NO_ERROR : ::GetLastError();
    ReportDeletion(*this, path, deleted, error);
    return deleted;
}

void CInstallProcedures::RemoveOemInfCopies(const char* infDir)
{
    std::string pattern = std::string(infDir) + "oem*.inf";
    WIN32_FIND_DATAA found;
    ScopedFind search(::FindFirstFileA(pattern.c_str(), &found));
    if (!search) return;
    do {
        RemoveOemInfIfOurs((std::string(infDir) + found.cFileName).c_str());
    } while (::FindNextFileA(search.Get(), &found));
}

void CInstallProcedures::RemoveOemInfIfOurs(const char* path)
{
    CFileStatus status;
    if (!CFile::GetStatus(path, status)) return;
    ScopedHandle file;
    if (!Is64BitWindows()) {
        // Written back as archive only. That opens the copy for reading and
        // writing, and the content is read through that open rather than a
        // second one; the open does not share deletion, so the copy cannot
        // vanish before it is read.
        file = CFile::WriteBackAndOpen(path, status, kvArchive);
    } else {
        // On 64-bit Windows the copies are left as they are; a read-only one then
        // cannot be opened and is skipped.
        file.Reset(g_Win.CreateFileA(path, GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                     FILE_ATTRIBUTE_NORMAL, nullptr));
        if (!file) return;
    }

    const bool ours = NamesHardwareId(file.Get());
    file.Reset();  // closed before it is deleted
    if (!ours) return;

    ::DeleteFileA(path);
    std::string pnf = PnfPathOf(path);
    BOOL deleted = ::DeleteFileA(pnf.c_str());
    DWORD error = deleted ? NO_ERROR : ::GetLastError();
    ReportDeletion(*this, pnf, deleted, error);
}
