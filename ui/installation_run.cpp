#include "ui/korvel_dlg.h"

// START: the installation run.
void CKorvelDlg::OnStart()
{
}
