#pragma once
// The log file of an unattended installation. It is appended to and never
// truncated; it receives every line handed to the log sink, every text the
// progress pane would show, and the run's own notes (its header, decisions
// and exit code), each on a line that begins with "Korvel: ". Line ends are
// written as CR LF, whatever the texts carry.
#include <windows.h>
#include <string>
#include "framework/handles.h"
#include "platform/log_sink.h"

class CSilentLog : public LogWriter {
public:
    // Opens the file, making it when it does not exist; false when it cannot
    // be opened (OpenFault() then says why). The run is elevated and logs
    // often lie in folders other accounts may write to: a file that is there
    // already is written into only when an administrator or the system made
    // it and it is no link, so nobody can make or link the log first to read
    // the runs or to point their writes at another file.
    bool Open(const std::string& path);
    // Makes a new file; false when one of that name is there.
    bool OpenNew(const std::string& path);
    bool IsOpen() const { return m_file.Valid(); }
    const std::string& Path() const { return m_path; }
    const std::string& OpenFault() const { return m_openFault; }

    // A line handed to the log sink.
    void Write(const char* text) override;
    // A text the progress pane shows. The pane hands the same text to the log
    // sink right after (five blanks in front, carriage returns taken out);
    // that copy is not written a second time.
    void WritePane(const std::string& text);
    // One of the run's own lines.
    void Note(const std::string& line);

private:
    bool OpenAs(const std::string& path, DWORD disposition);
    void Put(const std::string& text);

    ScopedHandle m_file;
    std::string m_path;
    std::string m_openFault;
    bool m_bPaneCopyPending = false;
    char m_last = '\n';
};

// The default log: "Korvel_install.log" in the user's temporary folder.
std::string DefaultSilentLogPath();
// Where the log goes when the default one cannot be used: a new file beside
// it, under a name nobody can take first.
std::string UniqueSilentLogPath();

// Gives the log sink a writer while it exists, then the one it had before.
class CScopedLogWriter {
public:
    explicit CScopedLogWriter(LogWriter* writer) : m_previous(SetLogWriter(writer)) {}
    ~CScopedLogWriter() { SetLogWriter(m_previous); }
    CScopedLogWriter(const CScopedLogWriter&) = delete;
    CScopedLogWriter& operator=(const CScopedLogWriter&) = delete;

private:
    LogWriter* m_previous;
};
