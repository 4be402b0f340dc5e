#pragma once
// A device tree that Wine cannot produce, handed to the engine through its
// setup-library table. While a FakeSetupApi lives, the binding holds one real
// reference (so the engine's own loads only count) and the device entries of
// the table are fakes that record every call and answer as Windows 2000 and
// later do, refusals included (64-bit Windows refuses the driver update of a
// program that runs under WOW64, as the seam's IsWow64Process tells); the INF
// entries stay Wine's real ones.
#include <windows.h>
#include <setupapi.h>
#include <cfgmgr32.h>
#include <map>
#include <string>
#include <vector>
#include "engine/setup_binding.h"
#include "fake_inf_folder.h"

struct FakeDevice {
    std::string ids;                 // the hardware id list, entries joined by '|'
    bool hasIds = true;              // false: the property is absent (ERROR_INVALID_DATA)
    DWORD idReadError = 0;           // nonzero: reading the ids fails with this error
    CONFIGRET status = CR_SUCCESS;   // the node's status; CR_NO_SUCH_DEVINST: known but unplugged
    DWORD configFlags = 0;
    bool sticky = false;             // stays in the list after its removal
    bool gone = false;               // removed
    bool enumerated = true;          // false: plugged in, listed only after a re-enumeration from the root
    std::string instanceId{};        // the device instance id (ROOT\<CLASS>\000n for a created root device)
    GUID classGuid = {};
    std::string driverInf{};         // the INF of the last driver update it received
};

// A notification that the queue commit sends its callback. For
// SPFILENOTIFY_NEEDMEDIA the source is `folder` + `file`; for the others the
// file paths carry `folder` + `file` as the source, `target` and `error`.
struct QueueNotice {
    UINT notification;
    std::string folder, file, target;
    DWORD error = 0;
};

class FakeSetupApi {
public:
    FakeSetupApi();
    ~FakeSetupApi();
    FakeSetupApi(const FakeSetupApi&) = delete;
    FakeSetupApi& operator=(const FakeSetupApi&) = delete;

    std::vector<FakeDevice> devices;
    // What the engine asked for, one line per call, in order.
    std::vector<std::string> calls;

    // Failures a test chooses; an error of 0 means none. A chosen failure
    // comes before the refusals Windows would give on its own.
    DWORD copyInfError = 0;
    DWORD updateError = 0;
    BOOL updateRestart = FALSE;
    CONFIGRET locateResult = CR_SUCCESS;
    CONFIGRET reenumerateResult = CR_SUCCESS;
    DWORD createListError = 0;
    DWORD createInfoError = 0;
    DWORD setIdsError = 0;
    std::map<DI_FUNCTION, DWORD> installerError;
    // Errors of the n-th SetupDiSetClassInstallParamsA call, counted from 0
    // in setParamsCalls.
    std::map<int, DWORD> setParamsError;
    int setParamsCalls = 0;
    DWORD getParamsError = 0;
    DWORD setInstallParamsError = 0;
    DWORD installFlags = 0;
    // The flags the last SetupDiSetDeviceInstallParamsA call wrote.
    DWORD installFlagsSet = 0;
    // What SetupPromptReboot answers after a commit.
    INT rebootAnswer = 0;
    // A driver update that needs the user (Windows asks whether to trust the
    // publisher, or for a missing file): a box through the seam, or, with
    // INSTALLFLAG_NONINTERACTIVE, the refusal Windows gives then.
    bool updateNeedsUser = false;
    DWORD queueError = 0;
    DWORD commitError = 0;
    // What the commit tells its callback, in order. An answer of FILEOP_ABORT
    // stops the commit, which then fails with the callback's last error.
    std::vector<QueueNotice> commitNotices;
    // The callback's answers, one per notice sent.
    std::vector<UINT> callbackAnswers;

    // Device lists, INF handles and file queues handed out and not yet given back.
    int OpenLists() const { return m_nOpenLists; }
    int OpenInfs() const { return m_nOpenInfs; }
    int OpenQueues() const { return m_nOpenQueues; }
    // Calls that begin with `prefix`.
    int Count(const std::string& prefix) const;
    // The raw bytes of the last hardware id property written.
    std::vector<BYTE> lastIdsWritten;
    // The full path SetupCopyOEMInfA last answered, and the copies it made.
    std::string lastInfCopy;
    const std::vector<std::string>& InfCopiesMade() const { return m_infCopies.Made(); }

    // The default queue callback is a fake too: it records each notification
    // ("DefaultCallback <notification> context=<context>") and, where Windows'
    // asks the user (a missing source, a failed file operation), shows a box
    // through the seam and answers FILEOP_ABORT for Cancel, FILEOP_SKIP otherwise.

    // The real table, as bound before the fakes went in.
    const SetupApiTable& Real() const { return m_saved; }

private:
    friend struct FakeCalls;
    SetupApiTable m_saved;
    InfFolderCopies m_infCopies;
    int m_nOpenLists = 0;
    int m_nOpenInfs = 0;
    int m_nOpenQueues = 0;
};
