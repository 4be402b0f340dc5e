/*
 * Declares the device-tree calls, which return a CONFIGRET: zero is success, so a test written for
 * a BOOL reads them backwards.
 */
#pragma once
#include "win_types.h"

typedef DWORD CONFIGRET;
typedef DWORD DEVINST;
typedef DEVINST* PDEVINST;
typedef char* DEVINSTID_A;
#define CR_SUCCESS 0
#define CR_NO_SUCH_DEVINST 0x0D

CONFIGRET CM_Locate_DevNodeA(PDEVINST device, DEVINSTID_A id, ULONG flags);
CONFIGRET CM_Reenumerate_DevNode(DEVINST device, ULONG flags);
CONFIGRET CM_Get_DevNode_Status(PULONG status, PULONG problem, DEVINST device, ULONG flags);
