#include "app/korvel_app.h"

// The program's one application object; WinMain finds it through the framework.
static CKorvelApp theApp;
