/*
 * Ties the about box to its dialog resource and adds no behaviour.
 */
#include "ui/about_dlg.h"
#include "resources/resource.h"

CAboutDlg::CAboutDlg() : CDialog(IDD_ABOUTBOX) {}
