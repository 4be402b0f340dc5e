#include <windows.h>
#include <algorithm>
#include <string>
#include "app/platform.h"
#include "framework/app.h"
#include "framework/handles.h"
#include "framework/seam.h"
#include "install/log.h"
#include "ui/korvel_dlg.h"

namespace {

// Longest deletion INF path the rename works on; a longer one is cut.
const std::size_t kMaxDelInfPath = 128;

std::string UpperCase(std::string text)
{
    if (!text.empty()) ::CharUpperBuffA(&text[0], static_cast<DWORD>(text.size()));
    return text;
}

// Index of the dot in front of the file name's extension, or npos.
std::size_t ExtensionDot(const std::string& path)
{
    const std::size_t dot = path.find_last_of('.');
    const std::size_t slash = path.find_last_of("\\/");
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return std::string::npos;
    return dot;
}

// How many characters after the dot are replaced: three, fewer only in a path that was cut
// short, which keeps its length and so cannot name the file.
std::size_t ExtensionRoom(const std::string& path, std::size_t dot)
{
    return dot == std::string::npos ? 0 : std::min<std::size_t>(3, path.size() - dot - 1);
}

std::string WithExtension(const std::string& path, std::size_t dot, const std::string& extension)
{
    if (dot == std::string::npos) return path;
    std::string result = path;
    result.replace(dot + 1, ExtensionRoom(path, dot), extension);
    return result;
}

}  // namespace

int CKorvelDlg::GetAppDir(std::string& appDir)
{
    const std::string commandLine = UpperCase(g_Win.GetCommandLineA());
    const std::string fileName = UpperCase(KvAppName() + ".exe");
    appDir.clear();
    const std::size_t at = commandLine.find(fileName);
    if (at == std::string::npos) return 1;
    // The folder ends at the backslash in front of the file name.
    const std::size_t start = (!commandLine.empty() && commandLine[0] == '"') ? 1 : 0;
    if (at >= start + 1) appDir = commandLine.substr(start, at - 1 - start);
    return 1;
}

void CKorvelDlg::UseVistaCatalog()
{
    std::string source;
    std::string target;
    if (Is64BitWindows()) {
        source = m_strAppDir + "\\" + "64BIT\\" + "vexo_usbdrv10_02_vista.cat";
        target = m_strAppDir + "\\" + "64BIT\\" + "vexo_usbdrv10_02.cat";
    } else {
        source = m_strAppDir + "\\" + "vexo_usbdrv_2008_vista.cat";
        target = m_strAppDir + "\\" + "vexo_usbdrv_2008.cat";
    }
    // Without a Vista catalogue the plain one simply stays.
    ::CopyFileA(source.c_str(), target.c_str(), FALSE);
    g_Win.Sleep(100);
}

void CKorvelDlg::SwapDelInfExtension(std::string path, BYTE mode)
{
    if (path.size() > kMaxDelInfPath) path.resize(kMaxDelInfPath);

    const std::size_t dot = ExtensionDot(path);
    const std::size_t room = ExtensionRoom(path, dot);
    const std::string usable = WithExtension(path, dot, std::string("inf", room));
    const std::string parked = WithExtension(path, dot, std::string("___", room));
    const std::string pattern = WithExtension(path, dot, std::string("???", room));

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
    const std::size_t foundDot = foundName.find_last_of('.');
    const std::string foundExtension = foundDot == std::string::npos ? std::string() : foundName.substr(foundDot + 1, 3);
    const std::string current = WithExtension(path, dot, foundExtension);

    const std::string& wanted = mode == 1 ? usable : parked;
    if (!::MoveFileA(current.c_str(), wanted.c_str())) {
        WriteLog("     ");
        WriteLog(current.c_str());
        WriteLog(":   file not renamed\r\n");
    }
}
