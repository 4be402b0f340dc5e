/*
 * Declares the driver update by hardware id, with a BOOL result and a separate restart answer.
 */
#pragma once
#include "win_types.h"

BOOL UpdateDriverForPlugAndPlayDevicesA(HWND parent, LPCSTR hardwareId, LPCSTR infPath, DWORD flags,
                                        PBOOL rebootRequired);
