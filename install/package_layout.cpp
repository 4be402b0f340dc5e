#include <windows.h>
#include <string>
#include <vector>
#include "framework/handles.h"
#include "framework/seam.h"
#include "framework/system_text.h"
#include "install/layout_paths.h"
#include "install/file_content.h"
#include "install/inf_source_files.h"
#include "install/install_procedures.h"
#include "install/package_choice.h"
#include "install/product_files.h"

namespace {

std::string UpperCase(std::string text)
{
    if (!text.empty()) ::CharUpperBuffA(&text[0], static_cast<DWORD>(text.size()));
    return text;
}

// An INF is far shorter; a longer file is not read.
const DWORD kMaxInfSize = 4 * 1024 * 1024;

std::string ReadWholeText(const std::string& path)
{
    ScopedHandle file(::CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                    FILE_ATTRIBUTE_NORMAL, nullptr));
    std::vector<unsigned char> content;
    DWORD length = 0;
    if (!file || !ReadShortFile(file.Get(), kMaxInfSize, content, length)) return std::string();
    return std::string(content.begin(), content.begin() + length);
}

// The folders of a relative file path, made under `base`.
void MakeFolders(const std::string& base, const std::string& file)
{
    for (std::size_t at = file.find('\\'); at != std::string::npos; at = file.find('\\', at + 1))
        ::CreateDirectoryA((base + "\\" + file.substr(0, at)).c_str(), nullptr);
}

}  // namespace

std::string UnreadableText(const std::string& file, DWORD error)
{
    return file + " cannot be read: " + SystemErrorLine(error);
}

std::string NoRunFolderText(DWORD error)
{
    return "no folder of the run's own can be made in the temporary folder: " + SystemErrorLine(error);
}

void CInstallProcedures::ReportPackageFault(const std::string& fault)
{
    AppendProgress("     " + fault + "\r\n");
    if (m_strPackageFault.empty()) m_strPackageFault = fault;
}

int CInstallProcedures::GetAppDir(std::string& appDir)
{
    // The folder of the program's own file, not of what the command line says:
    // that may name the program without its folder, by a short name or by a
    // path relative to a current folder that the run does not depend on.
    char module[1024];
    const DWORD length = g_Win.GetModuleFileNameA(nullptr, module, sizeof module);
    const bool whole = length > 0 && length < sizeof module;
    appDir = whole ? UpperCase(AppDirFromModulePath(std::string(module, length))) : std::string();
    return 1;
}

bool CInstallProcedures::UseVistaCatalog(CRunFolder& work, std::string& infPath)
{
    const std::size_t slash = infPath.find_last_of('\\');
    const std::string folder = infPath.substr(0, slash + 1);
    const std::string name = infPath.substr(slash + 1);
    DWORD error = ERROR_SUCCESS;
    if (!work.Make(error)) {
        ReportPackageFault(NoRunFolderText(error));
        return false;
    }
    const std::string copy = work.Path() + "\\" + name;
    const FileTake inf = TakeFile(infPath, copy, error);
    // Without its INF the request reports the file as not found.
    if (inf == FileTake::Absent) return true;
    if (inf == FileTake::Unreadable) {
        ReportPackageFault(UnreadableText(infPath, error));
        return false;
    }

    // The files the INF copies. One that is not there is reported by the
    // engine's copy, as it would be from the package.
    for (const std::string& file : InfSourceFiles(ReadWholeText(copy))) {
        MakeFolders(work.Path(), file);
        if (TakeFile(folder + file, work.Path() + "\\" + file, error) == FileTake::Unreadable) {
            ReportPackageFault(UnreadableText(folder + file, error));
            return false;
        }
    }

    // Without a Vista catalogue the plain one simply stays.
    const PackageChoice& package = ChosenPackage();
    const std::string catalogue = work.Path() + "\\" + package.catalogue;
    const std::string vista = folder + package.vistaCatalogue;
    const std::string plain = folder + package.catalogue;
    // An INF that names the catalogue among its files had it copied above:
    // that copy of the run's own gives way to the one chosen here.
    ::SetFileAttributesA(catalogue.c_str(), FILE_ATTRIBUTE_NORMAL);
    ::DeleteFileA(catalogue.c_str());
    std::string source = vista;
    FileTake taken = TakeFile(source, catalogue, error);
    if (taken == FileTake::Absent) {
        source = plain;
        taken = TakeFile(source, catalogue, error);
    }
    if (taken == FileTake::Unreadable) {
        ReportPackageFault(UnreadableText(source, error));
        return false;
    }
    g_Win.Sleep(100);
    infPath = copy;
    return true;
}

DelInfTake CInstallProcedures::CopyDelInf(const std::string& path, const CRunFolder& work)
{
    DelInfTake take;
    const DelInfNames names = DelInfNamesOf(path);
    WIN32_FIND_DATAA found;
    ScopedFind search(::FindFirstFileA(names.pattern.c_str(), &found));
    if (!search) return take;
    take.source = CurrentDelInfPath(path, found.cFileName);
    search.Reset();
    take.copy = work.Path() + names.usable.substr(names.usable.find_last_of('\\'));
    take.result = TakeFile(take.source, take.copy, take.error);
    return take;
}
