#pragma once
// A device tree that Wine cannot produce, handed to the engine through its
// setup-library table. While a FakeSetupApi lives, the binding holds one real
// reference (so the engine's own loads only count) and the device entries of
// the table are recording fakes; the INF entries stay Wine's real ones.
#include <windows.h>
#include <setupapi.h>
#include <cfgmgr32.h>
#include <map>
#include <string>
#include <vector>
#include "engine/setup_binding.h"

struct FakeDevice {
    std::string ids;                 // the hardware id list, entries joined by '|'
    bool hasIds = true;              // false: the property is absent (ERROR_INVALID_DATA)
    DWORD idReadError = 0;           // nonzero: reading the ids fails with this error
    CONFIGRET status = CR_SUCCESS;   // the node's status
    DWORD configFlags = 0;
    bool sticky = false;             // stays in the list after its removal
    bool gone = false;               // removed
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

    // Answers of the fakes; an error of 0 means success.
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
    DWORD installFlags = 0;

    // Device lists, INF handles and file queues handed out and not yet given back.
    int OpenLists() const { return m_nOpenLists; }
    int OpenInfs() const { return m_nOpenInfs; }
    int OpenQueues() const { return m_nOpenQueues; }
    // Calls that begin with `prefix`.
    int Count(const std::string& prefix) const;
    // The raw bytes of the last hardware id property written.
    std::vector<BYTE> lastIdsWritten;

    // The real table, as bound before the fakes went in.
    const SetupApiTable& Real() const { return m_saved; }

private:
    friend struct FakeCalls;
    SetupApiTable m_saved;
    int m_nOpenLists = 0;
    int m_nOpenInfs = 0;
    int m_nOpenQueues = 0;
};
