#pragma once
// The log sink that the installer and the engine hand every log line to. It
// accepts every line and writes nothing, so no log file is ever created.
int WriteLog(const char* text);
// The log file path, null until the first START press.
extern char* g_pszLogPath;
