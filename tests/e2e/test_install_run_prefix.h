#pragma once
// The prefix around an end-to-end installation run: the program folder with
// Korvel.exe and the sample package, what earlier drivers left behind, the
// registry values and devices the run changes, all put back afterwards.
#include <windows.h>
#include <string>
#include <vector>
#include "tools/uidriver/uidriver.h"

// The folder Korvel.exe runs from, as the program itself names it (upper case).
extern const char kProgramFolder[];
extern const char kProgramFolderUpper[];

// Copies Korvel.exe and the sample package into the program folder.
bool MakeProgramFolder();
// Removes what runs and tests leave in the prefix: the program folder, INF
// copies and driver files of the driver, planted files, the driver's devices,
// the driver-signing keys, the folders of killed runs.
void CleanPrefix();


// The "Policy" value of the "Driver Signing" key, or "absent" / "no key".
std::string PolicyValue(HKEY root);
void MakePolicyKey(HKEY root);


// Waits for the dialog of the program that holds control `id`.
bool WaitForPanel(DWORD pid, int id, uid::Window& panel, DWORD timeoutMs = 20000);
// Waits for a message box of the program.
bool WaitForBox(DWORD pid, uid::Window& box, DWORD timeoutMs = 20000);
