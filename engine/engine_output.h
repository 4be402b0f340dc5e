#pragma once
// Everything the engine tells the user, and the error text it collects.
// Formats are always the engine's own literals; outside texts only ever
// arrive as arguments, so a "%n" in a path or name is printed, never obeyed.
#include <windows.h>
#include "engine/ccstring.h"

// Every shown message is formatted here first; longer messages are cut.
extern char g_szEngineMessage[4096];
// Set by "-silent"; never cleared.
extern bool g_bSilent;
// The failures of every engine call of the process; it only grows.
extern CCString g_strEngineError;
// Error and usage boxes are titled with this followed by " Error".
extern CCString g_strAppName;

// The system's text for the calling thread's last error, empty when there is none.
CCString LastErrorText();
// The system's text for a given error code.
CCString ErrorText(DWORD code);
CCString GetEngineErrorText();
// Adds a message at the end of the engine error text (formatted anew from the
// text so far and the message, so it is cut like any other formatted text).
void AppendEngineError(const char* format, ...) KV_PRINTF(1, 2);

void ReportError(const char* format, ...) KV_PRINTF(1, 2);
void ShowUsage(const char* format, ...) KV_PRINTF(1, 2);
// The Retry/Cancel prompt; true only when the user pressed Retry.
bool AskRetry(const char* format, ...) KV_PRINTF(1, 2);
