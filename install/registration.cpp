/*
 * Registers an installation in Programs and Features in three steps: it takes the paths now in use
 * off the restart deletion list, keeps a copy of the running program, and writes the uninstall
 * entry. The entry comes last because its icon, its commands and part of its size come from the
 * kept copy. A step that fails ends the run with registered still false and the reason in note;
 * the steps before it are not undone.
 */
#include "install/registration.h"
#include <windows.h>
#include "catalogue/catalogue.h"
#include "catalogue/message_ids.h"
#include "framework/program_version.h"
#include "framework/system_text.h"
#include "install/kept_copy.h"
#include "install/package_choice.h"
#include "install/pending_deletions.h"
#include "install/product_files.h"
#include "install/uninstall_entry.h"
#include "platform/windows_folders.h"

namespace {

// What the installed package takes: its INF, driver file and catalogue.
ULONGLONG PackageBytes(const std::string& appDir, const PackageChoice& package)
{
    const std::string folder = appDir + "\\" + package.subdir;
    ULONGLONG bytes = 0;
    for (const char* file : { package.installInf, package.driverFile, package.catalogue }) bytes += FileBytes(folder + file);
    return bytes;
}

// An earlier removal may have left the kept folder, the driver file or the
// INF folder's copy of the package to be deleted at the next restart; this
// installation has put them back in place.
LONG TakeBackWhatThisInstallationPutBack(const PackageChoice& package)
{
    char windows[256] = {};
    ReadWindowsFolder(windows);
    const std::vector<std::string> files = {
        DriversFolderOf(windows) + package.driverFile,
        InfFolderOf(windows) + package.installInf,
    };
    return TakeBackPendingDeletions(files, { KeptFolder() });
}

// Today as Programs and Features sorts and shows it.
std::string Today()
{
    SYSTEMTIME now;
    ::GetLocalTime(&now);
    char text[16];
    // Zero padding keeps month and day at two digits, March as 03, so that the text sorts by date.
    wsprintfA(text, "%04u%02u%02u", now.wYear, now.wMonth, now.wDay);
    return text;
}

}  // namespace

std::string DriverDisplayName()
{
    const std::string label = GetMessageText(MsgDriverLabel);
    std::string name;
    for (char c : label) {
        // Drops leading blanks and shortens each run to one, so "  USB   driver " becomes "USB
        // driver" once the closing blank goes below.
        if (c == ' ' && (name.empty() || name.back() == ' ')) continue;
        name += c;
    }
    while (!name.empty() && name.back() == ' ') name.pop_back();
    return name;
}

Registration RegisterInstallation(const std::string& appDir)
{
    Registration result;
    const std::string program = RunningProgramFile();
    if (program.empty()) {
        result.note = "not registered in Programs and Features: the program's own file is not known";
        return result;
    }
    const PackageChoice& package = ChosenPackage();
    // Done before the copy is kept: a deletion still listed for the kept folder would take the new
    // copy at the restart.
    if (const LONG status = TakeBackWhatThisInstallationPutBack(package)) {
        result.note = "not registered in Programs and Features: what an earlier removal left to delete at the next "
                      "restart cannot be taken back (" + SystemErrorLine(static_cast<DWORD>(status)) + ")";
        return result;
    }
    KeptCopy kept;
    if (const DWORD error = KeepProgramCopy(program, appDir, kept)) {
        result.note = "not registered in Programs and Features: the program cannot be kept in " + KeptFolder() + " (" +
                      SystemErrorLine(error) + ")";
        return result;
    }

    UninstallEntry entry;
    entry.displayName = DriverDisplayName();
    entry.displayVersion = package.driverVersion;
    entry.publisher = kPublisher;
    entry.displayIcon = kept.program + ",0";
    entry.installLocation = KeptFolder();
    // The kept folder's name contains blanks, so the path needs quotes to stay one argument in the
    // command line.
    entry.uninstallString = "\"" + kept.program + "\" " + kUninstallSwitch;
    entry.quietUninstallString = entry.uninstallString + " /S";
    entry.installDate = Today();
    entry.comments = "Installed by Korvel " + ProgramVersion();
    entry.urlInfoAbout = kVendorUrl;
    // Adding 1023 rounds up to whole kilobytes: 2048 bytes give 2, 2049 give 3. The sum is 64 bits
    // wide and is narrowed only after the division.
    entry.estimatedSizeKb = static_cast<DWORD>((kept.bytes + PackageBytes(appDir, package) + 1023) / 1024);
    if (const LONG status = WriteUninstallEntry(entry)) {
        result.note = "not registered in Programs and Features: the entry cannot be written (" +
                      SystemErrorLine(static_cast<DWORD>(status)) + ")";
        return result;
    }
    result.registered = true;
    result.note = "registered in Programs and Features: " + entry.displayName + " " + entry.displayVersion +
                  ", removed by " + entry.uninstallString;
    return result;
}
