// Install and uninstall requests to the built-in driver registration engine,
// made as if the engine were a command-line tool, and the engine's status
// turned into progress texts and flags.
#include "install/engine_invocation.h"
#include <cstdio>
#include <string>
#include "install/korvel_state.h"
#include "platform/platform.h"
#include "catalogue/catalogue.h"
#include "catalogue/message_ids.h"
#include "catalogue/signature_texts.h"
#include "engine/engine_main.h"
#include "engine/signature_errors.h"
#include "framework/handles.h"
#include "framework/seam.h"
#include "install/install_procedures.h"
#include "install/layout_paths.h"
#include "install/package_choice.h"
#include "install/path_limit.h"
#include "install/product_files.h"
#include "install/run_folder.h"
#include "platform/log_sink.h"

namespace {

const char kDriverSigningKey[] = "SOFTWARE\\Microsoft\\Driver Signing";

bool FileExists(const std::string& path)
{
    return ::GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

// The program's path as written on the command line: from the second
// character (past an opening quote) up to and including the first ".exe".
std::string ProgramPathFromCommandLine()
{
    std::string line = g_Win.GetCommandLineA();
    if (line.size() < 2) return std::string();
    std::string path = line.substr(1);
    size_t exe = path.find(".exe");
    if (exe != std::string::npos) path.resize(exe + 4);
    return path;
}

const char* ActionWord(int action)
{
    switch (action) {
    case EngineInstall: return "install";
    case EngineUpdate: return "update";
    default: return "uninstall";
    }
}

// The INF path the engine is handed: always a full path. A relative one would
// name one file for the existence test and another, or none, for the engine's
// own calls (its INF copy refuses a relative path). Empty when the system
// cannot make it whole.
std::string FullPathOf(const std::string& path)
{
    const DWORD needed = ::GetFullPathNameA(path.c_str(), 0, nullptr, nullptr);
    if (needed == 0) return std::string();
    std::string full(needed, '\0');
    const DWORD length = ::GetFullPathNameA(path.c_str(), needed, &full[0], nullptr);
    if (length == 0 || length >= needed) return std::string();
    full.resize(length);
    return full;
}

// A text cut to fit a 256-byte buffer.
void CopyCut(char (&buffer)[256], const std::string& text)
{
    std::snprintf(buffer, sizeof buffer, "%s", text.c_str());
}

// Windows refused the package for its signature: the run's text, then
// Windows' own error, which says which check refused it.
std::string NotSignedText(DWORD error)
{
    return GetSignatureText(TxtNotSignedForWindows) + " (" + SignatureErrorReason(error) + ")";
}

// The key under root opened for setting values, or no key.
LONG OpenForSetting(HKEY root, ScopedRegKey& key)
{
    HKEY opened = nullptr;
    LONG status = ::RegOpenKeyExA(root, kDriverSigningKey, 0, KEY_SET_VALUE, &opened);
    if (status == ERROR_SUCCESS) key.Reset(opened);
    return status;
}

} // namespace

int CInstallProcedures::RunEngine(std::string name, std::string infPath, int action, int logFirst)
{
    char program[256], inf[] = "-inf", log[] = "-log", logPath[256];
    CopyCut(program, ProgramPathFromCommandLine());
    CopyCut(logPath, m_szLogPath);
    std::string infArg = FullPathOf(infPath);
    std::string word = ActionWord(action);
    char* argv[] = { program, inf, &infArg[0], log, logPath, &word[0], nullptr };

    if (logFirst && action != EngineUninstall) AppendProgress("   " + name + "\r\n");
    g_Win.Sleep(100);

    const int argc = static_cast<int>(sizeof argv / sizeof argv[0]) - 1;
    const bool present = !infArg.empty() && FileExists(infArg);
    const int result = present ? RunEngineMain(argc, argv) : kInfNotFound;
    // The engine forgets a restart request at its next call; the run keeps it.
    if (present && g_bRebootRequired) m_bRestartRequested = TRUE;

    const std::string text = "     " + name;
    const std::string restart = GetMessageText(MsgPleaseReboot) + GetMessageText(MsgToCompleteAction);
    switch (result) {
    case STATUS_SUCCESS:
        return 0;
    case STATUS_REBOOT_REQUIRED:
        AppendProgress(text + restart);
        return 0;
    case STATUS_FAILURE:
        // A failure is reported as one even when a restart was requested on
        // the way; the restart request is not lost.
        AppendProgress(text + GetMessageText(MsgEngineFailed) + (g_bRebootRequired ? restart : std::string()));
        // A package Windows does not trust is no package this run can use.
        if (SignatureRefusal() != 0) ReportPackageFault(NotSignedText(SignatureRefusal()));
        return STATUS_FAILURE;
    case kInfNotFound:
        AppendProgress(text + GetMessageText(MsgFileNotFound));
        return kInfNotFound;
    default:
        AppendProgress(text + GetMessageText(MsgEngineFailed));
        return result;
    }
}

void CInstallProcedures::InstallDriver()
{
    CKorvelState& app = State();
    AppendProgress(GetMessageText(MsgInstalling1001));
    AppendProgress(GetMessageText(MsgInstallingFiles));
    m_nEngineResult = 0;

    const PackageChoice& package = ChosenPackage();
    const std::string name = package.installInf;
    m_strInfPath = m_strAppDir + "\\" + package.subdir + name;
    // On Vista the request takes a copy of the package with its Vista catalogue.
    CRunFolder work;
    if (app.m_nWinCode == 13 && !UseVistaCatalog(work, m_strInfPath))
        m_nEngineResult = kPackageUnreadable;
    else
        m_nEngineResult = RunEngine(name, m_strInfPath, EngineInstall, 1);

    if (m_nEngineResult == 0) {
        AppendProgress(GetMessageText(package.installed));
        m_bInstallOk = TRUE;
    } else {
        AppendProgress(GetMessageText(package.installFailed));
        m_bInstallFailed = TRUE;
    }
}

int CInstallProcedures::UninstallDriver()
{
    m_nEngineResult = 0;
    m_bDelInfAbsent = false;
    const PackageChoice& package = ChosenPackage();
    const std::string name = package.deletionInf;
    m_strInfPath = m_strAppDir + "\\" + package.deletionSubdir + name;
    if (!FitsPathLimit(m_strInfPath)) {
        // No file function takes the path, so the earlier package cannot be
        // uninstalled from this folder: a failure, not a step passed over.
        AppendProgress("Impossible to uninstall driver.\n");
        AppendProgress("File " + m_strInfPath + " not renamed: path too long. \n");
        return 0;
    }

    // The engine takes the deletion INF only under its usable name, and the
    // package is never written to: the request gets a copy of its own.
    CRunFolder work;
    DWORD error = ERROR_SUCCESS;
    if (!work.Make(error)) {
        AppendProgress("Impossible to uninstall driver.\n");
        ReportPackageFault(NoRunFolderText(error));
        return 0;
    }
    DelInfTake taken;
    for (int i = 0; i < 10 && taken.result == FileTake::Absent; ++i) {
        g_Win.Sleep(500);
        taken = CopyDelInf(m_strInfPath, work);
    }
    if (taken.result == FileTake::Absent) {
        // Counts as done for an installation; the driver's removal reads the flag.
        m_bDelInfAbsent = true;
        WriteLog("     ");
        WriteLog(DelInfNamesOf(m_strInfPath).pattern.c_str());
        WriteLog(":   file not found\r\n");
        AppendProgress("Impossible to uninstall driver.\n");
        AppendProgress("File " + m_strInfPath + " not renamed. \n");
        return 1;
    }
    if (taken.result == FileTake::Unreadable) {
        AppendProgress("Impossible to uninstall driver.\n");
        ReportPackageFault(UnreadableText(taken.source, taken.error));
        return 0;
    }

    m_strInfPath = taken.copy;
    m_nEngineResult |= RunEngine(name, m_strInfPath, EngineUninstall, 1);
    g_Win.Sleep(500);
    g_Win.Sleep(2000);

    if (m_nEngineResult == 0) return 1;
    AppendProgress(GetMessageText(MsgUninstallFailed));
    return 0;
}

LONG ClearDriverSigningPolicy()
{
    ScopedRegKey user;
    if (OpenForSetting(HKEY_CURRENT_USER, user) == ERROR_SUCCESS) {
        const DWORD zero = 0;
        ::RegSetValueExA(user.Get(), "Policy", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&zero), sizeof zero);
    }

    ScopedRegKey machine;
    LONG status = OpenForSetting(HKEY_LOCAL_MACHINE, machine);
    if (status != ERROR_SUCCESS) return status;
    const BYTE zero = 0;
    ::RegSetValueExA(machine.Get(), "Policy", 0, REG_BINARY, &zero, sizeof zero);
    return ::RegCloseKey(machine.Release());
}
