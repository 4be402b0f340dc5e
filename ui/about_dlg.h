#pragma once
// The about box: program icon and version line, nothing else.
#include "framework/dialog.h"

class CAboutDlg : public CDialog {
public:
    CAboutDlg();
};
