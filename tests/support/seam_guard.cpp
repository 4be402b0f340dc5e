/*
 * Puts scripted replacements for message boxes, sleeping and processor queries into g_Win. They
 * are plain functions without an object, so what they record and answer sits in file-level
 * variables. The references returned by the Record functions point at those variables: a later
 * call of the same function resets what an earlier caller still holds.
 */
#include "support/seam_guard.h"
#include <cstring>
#include "platform/platform.h"

namespace {
std::vector<BoxRecord> g_boxes;
std::vector<int> g_answers;
size_t g_next = 0;
DWORD g_slept = 0;
BOOL g_wow64 = FALSE;

int WINAPI RecordingBox(HWND, LPCSTR text, LPCSTR caption, UINT type)
{
    g_boxes.push_back({ text ? text : "", caption ? caption : "", type });
    // With answers { IDYES, IDNO } the third box gets IDOK.
    return g_next < g_answers.size() ? g_answers[g_next++] : IDOK;
}

void WINAPI RecordingSleep(DWORD ms) { g_slept += ms; }

BOOL WINAPI ChosenWow64(HANDLE, PBOOL wow64)
{
    *wow64 = g_wow64;
    return TRUE;
}

// A process told it runs under WOW64 can also turn its redirection off.
BOOL WINAPI RedirectionOff(PVOID* oldValue)
{
    *oldValue = nullptr;
    return TRUE;
}
BOOL WINAPI RedirectionBack(PVOID) { return TRUE; }

BOOL WINAPI Arm64Machines(HANDLE, USHORT* processMachine, USHORT* nativeMachine)
{
    *processMachine = sizeof(void*) == 8 ? IMAGE_FILE_MACHINE_UNKNOWN : IMAGE_FILE_MACHINE_I386;
    *nativeMachine = 0xAA64;  // IMAGE_FILE_MACHINE_ARM64
    return TRUE;
}

FARPROC WINAPI Arm64GetProcAddress(HMODULE module, LPCSTR name)
{
    // A zero high word marks an ordinal, not a string, so strcmp must not read it.
    if (HIWORD(name) != 0 && std::strcmp(name, "IsWow64Process2") == 0)
        return reinterpret_cast<FARPROC>(reinterpret_cast<void*>(&Arm64Machines));
    return RealWin().GetProcAddress(module, name);
}
}

std::vector<BoxRecord>& RecordMessageBoxes(std::vector<int> answers)
{
    g_boxes.clear();
    g_answers = std::move(answers);
    g_next = 0;
    g_Win.MessageBoxA = RecordingBox;
    return g_boxes;
}

DWORD& RecordSleeps()
{
    g_slept = 0;
    g_Win.Sleep = RecordingSleep;
    return g_slept;
}

void AnswerWow64(bool wow64)
{
    g_wow64 = wow64 ? TRUE : FALSE;
    g_Win.IsWow64Process = ChosenWow64;
    g_Win.Wow64DisableWow64FsRedirection = RedirectionOff;
    g_Win.Wow64RevertWow64FsRedirection = RedirectionBack;
}

void AnswerArm64()
{
    Is64BitWindows();
    g_Win.GetProcAddress = Arm64GetProcAddress;
}
