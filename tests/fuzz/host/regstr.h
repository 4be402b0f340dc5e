/*
 * Supplies one flag bit of the SPDRP_CONFIGFLAGS value, to be combined with the others by OR.
 */
#pragma once
#include "win_types.h"
#define CONFIGFLAG_REINSTALL 0x20
