#pragma once
// What an unattended installation and an unattended removal share: their log,
// its header, the meaning of their exit codes, and the checks made before
// anything is changed (each logs its decision and gives the exit code).
#include <string>
#include "app/silent_log.h"

class CKorvelApp;
class CInstallProcedures;

// Ends the line of every decision that stops a run before it changes anything.
extern const char kUnchanged[];

// The log `namedPath` names (empty: the default log); one that cannot be
// opened is replaced by the default log, and `problem` says why.
void OpenSilentLog(CSilentLog& log, const std::string& namedPath, std::string& problem);
// The run's header: what runs ("unattended installation"), when, which
// program on which Windows, the command line and the log.
void WriteSilentHeader(CSilentLog& log, const std::string& title, const std::string& problem);
// The closing line's meaning of an exit code, for an installation or a removal.
const char* SilentExitMeaning(int code, bool removal);

// The checks; `action` names the run in the decisions ("installation", "removal").
bool RefusedByWindows(CKorvelApp& app, CSilentLog& log, CInstallProcedures& run, int& code);
bool RefusedByRights(CKorvelApp& app, CSilentLog& log, const char* action, int& code);
bool RefusedByLogger(CSilentLog& log, const char* action, int& code);
bool RefusedByGuard(CSilentLog& log, const char* action, int& code);
// Windows on ARM, where neither build of the driver loads.
bool RefusedByProcessor(CSilentLog& log, CInstallProcedures& run, int& code);
