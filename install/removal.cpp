// Removal of what earlier driver versions left in the Windows folders: fixed
// lists of INF, PNF and driver files, and every numbered INF copy that names
// the product's current hardware id, with its PNF file.
#include <string>
#include <vector>
#include "install/korvel_state.h"
#include "catalogue/catalogue.h"
#include "catalogue/message_ids.h"
#include "framework/file_error.h"
#include "framework/file_status.h"
#include "framework/handles.h"
#include "framework/seam.h"
#include "install/file_content.h"
#include "install/id_search.h"
#include "install/layout_paths.h"
#include "install/install_procedures.h"
#include "install/package_choice.h"
#include "install/product_files.h"

namespace {

// Longer files are not INF copies of ours and are not read.
const DWORD kMaxOemInfSize = 262144;

// The pane report of one deletion: the path on success, the path and the
// system's explanation on failure. A file that is there and stays is kept
// in the run's state.
void ReportDeletion(CInstallProcedures& dlg, const std::string& path, BOOL deleted, DWORD error)
{
    if (!deleted && error != ERROR_FILE_NOT_FOUND && error != ERROR_PATH_NOT_FOUND) dlg.m_astrKeptFiles.push_back(path);
    dlg.ReportOutcome(GetMessageText(MsgDelete) + path, deleted != FALSE, error);
}

// Whether the open numbered copy names the hardware id; longer files are not
// read.
bool NamesHardwareId(HANDLE file)
{
    std::vector<unsigned char> content;
    DWORD read = 0;
    if (!ReadShortFile(file, kMaxOemInfSize, content, read)) return false;
    return ContainsHardwareId(content.data(), read, kHardwareId);
}

// Writes a file's status back. A file error (the file is in use or
// protected) is reported in the pane as the file not deleted, with the
// system's explanation, and answers false.
bool WriteStatusBack(CInstallProcedures& dlg, const char* path, const CFileStatus& status)
{
    try {
        CFile::SetStatus(path, status);
        return true;
    } catch (const CFileException& e) {
        ReportDeletion(dlg, path, FALSE, static_cast<DWORD>(e.m_lOsError));
        return false;
    }
}

} // namespace

std::vector<std::string> OldDriverFilePaths(const char* infDir, const char* driversDir)
{
    const PackageChoice& package = ChosenPackage();
    std::vector<std::string> paths;
    for (size_t i = 0; i < package.oldFileCount; ++i) {
        const OldDriverFile& file = package.oldFiles[i];
        paths.push_back(std::string(file.inDriversDir ? driversDir : infDir) + file.name);
    }
    return paths;
}

std::vector<std::string> OurOemInfCopies(const char* infDir)
{
    std::vector<std::string> copies;
    WIN32_FIND_DATAA found;
    ScopedFind search(::FindFirstFileA((std::string(infDir) + "oem*.inf").c_str(), &found));
    if (!search) return copies;
    do {
        const std::string path = std::string(infDir) + found.cFileName;
        ScopedHandle file(g_Win.CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                            OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
        if (file && NamesHardwareId(file.Get())) copies.push_back(path);
    } while (::FindNextFileA(search.Get(), &found));
    return copies;
}

void CInstallProcedures::RemoveOldDriverFiles(const char* infDir, const char* driversDir)
{
    // What the last removal leaves counts: the first one of a
    // reinstallation is tried again.
    m_astrKeptFiles.clear();
    for (const std::string& path : OldDriverFilePaths(infDir, driversDir)) DeleteLoggedFile(path.c_str());
    RemoveOemInfCopies(State().m_strInfDir.c_str());
}

int CInstallProcedures::DeleteLoggedFile(const char* path)
{
    CFileStatus status;
    if (!CFile::GetStatus(path, status)) return 1;

    // Read-only, hidden or system files cannot be deleted. A file that is in
    // use or protected refuses the reset; it is reported as not deleted, and
    // the removal goes on with the next file.
    status.m_attribute = kvNormal;
    if (!WriteStatusBack(*this, path, status)) return 0;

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
    const bool forWriting = ChosenPackage().oemCopiesOpenedForWriting;
    {
        // With the 32-bit package the copy is only read here: copies of other
        // products keep their attributes and times, and one that another
        // program is writing is skipped. With the 64-bit one it must open for
        // writing as well; a read-only one is skipped.
        const DWORD access = forWriting ? GENERIC_READ | GENERIC_WRITE : GENERIC_READ;
        ScopedHandle file(g_Win.CreateFileA(path, access, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                            FILE_ATTRIBUTE_NORMAL, nullptr));
        if (!file || !NamesHardwareId(file.Get())) return;
    }  // closed before it is deleted

    if (!forWriting) {
        // Ours, and about to be deleted: archive only, so that a read-only copy
        // can go. One that refuses is reported and kept, with its PNF file.
        status.m_attribute = kvArchive;
        if (!WriteStatusBack(*this, path, status)) return;
    }
    if (!::DeleteFileA(path)) {
        // Checked again by a removal that must leave nothing.
        ReportDeletion(*this, path, FALSE, ::GetLastError());
        return;
    }
    std::string pnf = PnfPathOf(path);
    BOOL deleted = ::DeleteFileA(pnf.c_str());
    DWORD error = deleted ? NO_ERROR : ::GetLastError();
    ReportDeletion(*this, pnf, deleted, error);
}
