#include "install/removal_sequence.h"
#include <string>
#include <vector>
#include "catalogue/catalogue.h"
#include "catalogue/message_ids.h"
#include "catalogue/removal_texts.h"
#include "engine/device_sweep.h"
#include "engine/driver_services.h"
#include "engine/driver_store.h"
#include "engine/ostrand.h"
#include "framework/file_error.h"
#include "framework/seam.h"
#include "framework/system_text.h"
#include "install/kept_copy.h"
#include "install/korvel_state.h"
#include "install/package_choice.h"
#include "install/product_files.h"
#include "install/run_sequence.h"
#include "install/uninstall_entry.h"

namespace {

// Every driver file a package of this driver has installed.
std::vector<std::string> DriverFileNames()
{
    return { kSys1001, kSys64, kSysOld };
}

bool Exists(const std::string& path)
{
    return ::GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

}  // namespace

CRemovalSequence::CRemovalSequence(CInstallProcedures& procedures, CRemovalWatcher& watcher)
    : m_run(procedures), m_watcher(watcher)
{
}

RemovalEnd CRemovalSequence::Run(std::time_t startTime)
{
    m_step = RemovalStep::Preparing;
    m_bFailed = false;
    m_bRestart = false;
    m_run.m_bRestartRequested = FALSE;
    ReadRunFolders(m_run);
    m_watcher.RemovalStarting();
    StartRunLog(m_run, startTime);

    if (!SomethingInstalled()) {
        m_run.AppendProgress(GetRemovalText(TxtNothingToRemove));
        m_step = RemovalStep::Finished;
        m_watcher.RemovalOver(RemovalEnd::NothingInstalled);
        return RemovalEnd::NothingInstalled;
    }
    // Devices and services first: Windows unloads the driver before its files go.
    UninstallPackage();
    RemoveDevices();
    RemoveServices();
    RemoveFiles();
    // What stays of the driver keeps the way to remove it: the entry and the
    // program it starts, for another try once the cause is gone.
    if (m_bFailed) {
        KeepForAnotherTry();
    } else {
        RemoveEntry();
        RemoveKeptCopy();
    }

    m_step = RemovalStep::Finished;
    const RemovalEnd end = m_bFailed ? RemovalEnd::Failed : m_bRestart ? RemovalEnd::RestartNeeded : RemovalEnd::Removed;
    if (end == RemovalEnd::RestartNeeded)
        m_run.AppendProgress(GetMessageText(MsgPleaseReboot) + GetMessageText(MsgToCompleteAction));
    m_watcher.RemovalOver(end);
    return end;
}

// Any trace of an installation: what the installation probe counts, the
// entry, or a service of the driver's files. The kept folder alone is none:
// after a removal it keeps the program that ran until the next restart.
bool CRemovalSequence::SomethingInstalled() const
{
    return State().m_Probe.GetInstalledState() != 0 || UninstallEntryExists() ||
           !ServicesOfDriverFiles(DriverFileNames()).empty();
}

void CRemovalSequence::UninstallPackage()
{
    m_step = RemovalStep::UninstallingPackage;
    m_run.AppendProgress(GetRemovalText(TxtUninstallPackage) + ChosenPackage().deletionInf + "\r\n");
    // The request reports its own failure (message 158), a missing deletion
    // INF and a restart request.
    if (m_run.UninstallDriver() == 0 || m_run.m_bDelInfAbsent) {
        m_bFailed = true;
        // Message 158 ends without a line end; the next step starts a line.
        m_run.AppendProgress("\r\n");
    }
    if (m_run.m_bRestartRequested) m_bRestart = true;
}

// Every device of the logger's id and the Ostrand root device the
// installation made (the deletion INF names both), whatever the engine's
// uninstall left of them: each one that stays fails the removal.
void CRemovalSequence::RemoveDevices()
{
    m_step = RemovalStep::RemovingDevices;
    for (const char* id : { kLoggerDeviceId, kOstrandHardwareId }) {
        std::vector<SweptDevice> devices;
        DWORD error = ERROR_SUCCESS;
        if (!RemoveEveryDeviceOf(id, devices, error)) {
            m_run.ReportOutcome(GetRemovalText(TxtRemoveDevice) + id, false, error);
            m_bFailed = true;
            continue;
        }
        for (const SweptDevice& device : devices) {
            const std::string line = GetRemovalText(TxtRemoveDevice) + device.instanceId;
            // The system has no words for some of the setup library's codes
            // (ERROR_IN_WOW64): the pane still names the device that stays.
            if (device.error != ERROR_SUCCESS && SystemErrorText(device.error).empty())
                m_run.AppendProgress(line + "\r\n");
            m_run.ReportOutcome(line, device.error == ERROR_SUCCESS, device.error);
            if (device.error != ERROR_SUCCESS) m_bFailed = true;
            if (device.restartNeeded) m_bRestart = true;
        }
    }
}

void CRemovalSequence::RemoveServices()
{
    m_step = RemovalStep::RemovingServices;
    for (const std::string& name : ServicesOfDriverFiles(DriverFileNames())) {
        const DWORD error = StopAndDeleteService(name);
        if (error == ERROR_SERVICE_MARKED_FOR_DELETE) {
            Scheduled(GetRemovalText(TxtRemoveService) + name);
            continue;
        }
        m_run.ReportOutcome(GetRemovalText(TxtRemoveService) + name, error == ERROR_SUCCESS, error);
        if (error != ERROR_SUCCESS) m_bFailed = true;
    }
}

// The installation's removal, file by file, so that a file error stops at its
// file; what is still there afterwards (a driver file Windows holds while the
// driver is loaded) is deleted at the next restart.
void CRemovalSequence::RemoveFiles()
{
    m_step = RemovalStep::RemovingFiles;
    const CKorvelState& app = State();
    const std::vector<std::string> byName = OldDriverFilePaths(app.m_strInfDir.c_str(), app.m_strDriversDir.c_str());
    for (const std::string& path : byName) {
        try {
            m_run.DeleteLoggedFile(path.c_str());
        } catch (const CFileException& error) {
            ReportFileError(error);
        }
    }
    if (app.m_nWinClass == WinClassNT6) UninstallFromDriverStore();
    try {
        m_run.RemoveOemInfCopies(app.m_strInfDir.c_str());
    } catch (const CFileException& error) {
        ReportFileError(error);
    }
    // A copy that could not be deleted, or not even opened, is named.
    for (const std::string& copy : OurOemInfCopies(app.m_strInfDir.c_str())) {
        m_run.AppendProgress(GetRemovalText(TxtStillThere) + copy + "\r\n");
        m_bFailed = true;
    }
    for (const std::string& path : byName) {
        if (!Exists(path)) continue;
        if (g_Win.MoveFileExA(path.c_str(), nullptr, MOVEFILE_DELAY_UNTIL_REBOOT)) {
            Scheduled(GetRemovalText(TxtDeleteAtRestart) + path);
        } else {
            m_run.ReportOutcome(GetRemovalText(TxtDeleteAtRestart) + path, false, ::GetLastError());
            m_bFailed = true;
        }
    }
}

// From Vista on, the package of every numbered copy leaves the driver store
// (the copy and its PNF go with it); otherwise Windows would install the
// driver again for the next logger plugged in.
void CRemovalSequence::UninstallFromDriverStore()
{
    for (const std::string& copy : OurOemInfCopies(State().m_strInfDir.c_str())) {
        const std::string name = copy.substr(copy.find_last_of('\\') + 1);
        const DWORD error = ::UninstallFromDriverStore(name);
        m_run.ReportOutcome(GetRemovalText(TxtUninstallPackage) + name, error == ERROR_SUCCESS, error);
        if (error != ERROR_SUCCESS) m_bFailed = true;
    }
}

// Reported as the file not deleted; whether that is a failure is decided
// afterwards, by what is still there.
void CRemovalSequence::ReportFileError(const CFileException& error)
{
    m_run.ReportOutcome(GetMessageText(MsgDelete) + error.m_strFileName, false, static_cast<DWORD>(error.m_lOsError));
}

void CRemovalSequence::RemoveEntry()
{
    m_step = RemovalStep::RemovingEntry;
    if (!UninstallEntryExists()) return;
    const std::string name = UninstallEntryText("DisplayName");
    const LONG status = DeleteUninstallEntry();
    m_run.ReportOutcome(GetRemovalText(TxtRemoveEntry) + name, status == ERROR_SUCCESS, static_cast<DWORD>(status));
    if (status != ERROR_SUCCESS) m_bFailed = true;
}

// The kept copy. The running program's own file (when the entry's command
// started it) goes at the next restart; that alone asks for no restart.
void CRemovalSequence::RemoveKeptCopy()
{
    m_step = RemovalStep::RemovingKeptCopy;
    for (const KeptRemoval& removal : ::RemoveKeptCopy(RunningProgramFile())) {
        if (removal.scheduled) {
            m_run.AppendProgress(GetRemovalText(TxtDeleteAtRestart) + removal.path + "\r\n");
            continue;
        }
        m_run.ReportOutcome(GetMessageText(MsgDelete) + removal.path, removal.error == ERROR_SUCCESS, removal.error);
        if (removal.error != ERROR_SUCCESS) m_bFailed = true;
    }
}

void CRemovalSequence::KeepForAnotherTry()
{
    if (UninstallEntryExists())
        m_run.AppendProgress(GetRemovalText(TxtKeptForRetry) + UninstallEntryText("DisplayName") + "\r\n");
    if (KeptFolderExists()) m_run.AppendProgress(GetRemovalText(TxtKeptForRetry) + KeptFolder() + "\r\n");
}

void CRemovalSequence::Scheduled(const std::string& line)
{
    m_run.AppendProgress(line + "\r\n");
    m_bRestart = true;
}
