#include <windows.h>
#include <string>
#include "platform/platform.h"
#include "framework/handles.h"
#include "framework/seam.h"
#include "install/layout_paths.h"
#include "platform/log_sink.h"
#include "install/install_procedures.h"
#include "install/product_files.h"

namespace {

std::string UpperCase(std::string text)
{
    if (!text.empty()) ::CharUpperBuffA(&text[0], static_cast<DWORD>(text.size()));
    return text;
}

}  // namespace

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

void CInstallProcedures::UseVistaCatalog()
{
    std::string source;
    std::string target;
    if (Is64BitWindows()) {
        source = m_strAppDir + "\\" + k64BitSubdir + kVistaCat1002;
        target = m_strAppDir + "\\" + k64BitSubdir + kCat1002;
    } else {
        source = m_strAppDir + "\\" + kVistaCat2008;
        target = m_strAppDir + "\\" + kCat2008;
    }
    // Without a Vista catalogue the plain one simply stays.
    ::CopyFileA(source.c_str(), target.c_str(), FALSE);
    g_Win.Sleep(100);
}

void CInstallProcedures::SwapDelInfExtension(std::string path, BYTE mode)
{
    const DelInfNames names = DelInfNamesOf(path);
    const std::string& pattern = names.pattern;

    WIN32_FIND_DATAA found;
    ScopedFind search(::FindFirstFileA(pattern.c_str(), &found));
    if (!search) {
        WriteLog("     ");
        WriteLog(pattern.c_str());
        WriteLog(":   file not found\r\n");
        return;
    }

    const std::string foundName(found.cFileName);
    search.Reset();
    const std::string current = CurrentDelInfPath(path, foundName);

    const std::string& wanted = mode == 1 ? names.usable : names.parked;
    if (!::MoveFileA(current.c_str(), wanted.c_str())) {
        WriteLog("     ");
        WriteLog(current.c_str());
        WriteLog(":   file not renamed\r\n");
    }
}
