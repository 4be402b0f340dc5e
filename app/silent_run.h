#pragma once
// The installation run without a panel: the same procedures and the same run
// sequence as START, with the progress texts going to the log file and the
// one question of a run (a new installation after the removal of a
// reinstallation) answered yes.
#include <string>
#include "app/silent_log.h"
#include "install/install_procedures.h"
#include "install/run_sequence.h"

class CSilentRun : public CInstallProcedures, public CRunWatcher {
public:
    explicit CSilentRun(CSilentLog& log);
    ~CSilentRun() override;

    // What the main panel prepares for a run when it is set up.
    void Prepare();

    bool GoOnWithInstallation() override;
    void InstallationRegistered(const Registration& registration) override;

protected:
    void ShowProgress(const std::string& text) override;

private:
    CSilentLog& m_log;
};

// A step of the run as the log names it.
const char* RunStepText(RunStep step);
