#pragma once
// The test program's application object: the panels and procedures read and
// write its state (through State()), as they do the program's own.
#include "app/korvel_app.h"

CKorvelApp& App();
