#pragma once
// Start-up of a program as a user sees it: from process creation to the panel
// it opens with on screen.
#include <windows.h>
#include <string>
#include <vector>

namespace bench {

// A panel told by its dialog template: a dialog (class "#32770") holding a
// control of each of these ids and window classes. A top-level dialog does not
// carry its template's id, and asking for a window's text would send the
// starting program a message, so the controls are what tells it.
struct PanelTemplate {
    struct Control {
        int id;
        const char* cls;
    };
    std::vector<Control> controls;
};

// Milliseconds from CreateProcess of `exe` (started in `dir`) until a visible
// dialog of that process matches `panel`; negative when none did within
// `timeoutMs` or the process ended first. The process is terminated afterwards
// either way.
double TimeToPanel(const std::string& exe, const std::string& dir, const PanelTemplate& panel, DWORD timeoutMs);

} // namespace bench
