#pragma once
// The log sink that the installer and the engine hand every log line to. It
// accepts every line; it writes them only where a writer has been given (a run
// that keeps a log file), so an interactive run creates no log file.
class LogWriter {
public:
    virtual ~LogWriter() = default;
    virtual void Write(const char* text) = 0;
};

int WriteLog(const char* text);
// Hands every later line to `writer` as well (null: to nobody); returns the
// writer it replaces.
LogWriter* SetLogWriter(LogWriter* writer);
// The log file path, null until the first START press.
extern char* g_pszLogPath;
