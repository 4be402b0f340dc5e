#include "engine/device_ops.h"
#include <string>
#include "engine/engine_main.h"
#include "engine/engine_output.h"
#include "engine/pending_renames.h"
#include "engine/quiet_queue_callback.h"
#include "engine/signature_errors.h"
#include "platform/fs_redirection.h"

namespace {
// The commit, with the questions left to the default callback, whose prompts
// the user answers, or, for a silent engine, which has nobody to answer one,
// answered without a box. 0, or the error that stopped the commit.
DWORD Commit(HSPFILEQ queue, CQuietQueueCallback& callback)
{
    if (g_SetupApi.SetupCommitFileQueueA(nullptr, queue, CQuietQueueCallback::Callback, &callback)) return 0;
    const DWORD error = ::GetLastError();
    return error != 0 ? error : ERROR_GEN_FAILURE;
}

// Whether the committed queue left anything for the next restart: an
// operation the callback saw delayed, a file operation Windows was given for
// its next start during the commit (not every setup library tells its
// callback; Wine's does not), or the queue's own answer where the setup
// library gives one (asked without a box).
bool LeftForRestart(HSPFILEQ queue, const CQuietQueueCallback& callback, const std::string& pendingBefore)
{
    if (callback.Delayed() || PendingFileOperations() != pendingBefore) return true;
    if (!g_SetupApi.SetupPromptReboot) return false;
    const INT answer = g_SetupApi.SetupPromptReboot(queue, nullptr, TRUE);
    return answer != -1 && (answer & (SPFILEQ_FILE_IN_USE | SPFILEQ_REBOOT_RECOMMENDED)) != 0;
}

// A copy that fails, or that the user cancels in the default callback's
// prompt, fails the commit: the new driver files are then not in place. A
// file in use is replaced when Windows restarts, which the engine then asks for.
bool CommitDriverFiles(HSPFILEQ queue, const std::string& path)
{
    ScopedQueueCallback context(g_SetupApi.SetupInitDefaultQueueCallback(nullptr));
    CQuietQueueCallback callback(context.Get(), g_bSilent);
    const std::string pendingBefore = PendingFileOperations();
    DWORD error = 0;
    {
        // A 32-bit program on 64-bit Windows must put the driver into the
        // native drivers folder, where the 64-bit kernel loads it, not into
        // SysWOW64. Off for the commit alone, which does the copying.
        FsRedirectionOff native;
        if (!native.Held()) {
            AppendEngineError("Cannot turn off the file system redirection for the driver files of %s: %s\n",
                              path.c_str(), ErrorText(native.Error()).c_str());
            return false;
        }
        error = Commit(queue, callback);
    }
    if (error == 0 && callback.Failure().Length() == 0) {
        if (LeftForRestart(queue, callback, pendingBefore)) g_bRebootRequired = true;
        return true;
    }
    const CCString reason = callback.Failure().Length() != 0 ? callback.Failure() : ErrorText(error);
    AppendEngineError("Error copying the driver files of %s: %s\n", path.c_str(), reason.c_str());
    RefusedForSignature(callback.FailureCode() != 0 ? callback.FailureCode() : error, path.c_str());
    return false;
}
}

bool InstallDriverFiles(const char* infPath)
{
    const std::string path = WithBackslashes(infPath);
    UINT errorLine = 0;
    ScopedInf inf(g_SetupApi.SetupOpenInfFileA(path.c_str(), nullptr, INF_STYLE_WIN4, &errorLine));
    if (!inf) {
        // Added to what was collected before: the earlier warnings explain the run too.
        AppendEngineError("Failed opening INF file %s line %d: %s\n", path.c_str(), static_cast<int>(errorLine),
                          LastErrorText().c_str());
        return false;
    }
    ScopedFileQueue queue(g_SetupApi.SetupOpenFileQueue());
    // A driver file in use (the earlier driver still loaded) is replaced at
    // the next restart rather than failing the copy.
    if (!g_SetupApi.SetupInstallFilesFromInfSectionA(inf.Get(), nullptr, queue.Get(), "DriverInstall", nullptr,
                                                     SP_COPY_FORCE_NEWER | SP_COPY_IN_USE_NEEDS_REBOOT)) {
        const DWORD error = ::GetLastError();
        AppendEngineError("Error queueing the driver files of %s: %s\n", path.c_str(), ErrorText(error).c_str());
        RefusedForSignature(error, path.c_str());
        return false;
    }
    return CommitDriverFiles(queue.Get(), path);
}
