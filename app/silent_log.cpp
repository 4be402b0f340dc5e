#include "app/silent_log.h"
#include "framework/seam.h"

namespace {
const char kNotePrefix[] = "Korvel: ";
const char kDefaultLogName[] = "Korvel_install.log";

// The path made whole against the current folder, which deployment tools set
// where they like (System32, often); the path as given when that fails.
std::string FullPath(const std::string& path)
{
    char full[MAX_PATH + 1] = {};
    const DWORD length = ::GetFullPathNameA(path.c_str(), sizeof full, full, nullptr);
    return length > 0 && length < sizeof full ? std::string(full, length) : path;
}
}  // namespace

bool CSilentLog::Open(const std::string& path)
{
    m_path = FullPath(path);
    // For appending only: every write lands at the end of the file as it is
    // then, so two writers never write over each other's lines. Shared for
    // writing too: a second instance that is turned away still appends its
    // lines while the first one runs.
    m_file.Reset(g_Win.CreateFileA(m_path.c_str(), FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                   OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
    m_openError = m_file ? ERROR_SUCCESS : ::GetLastError();
    // A log that has lines already gets a line break first: an earlier run
    // may have been stopped in the middle of a line.
    DWORD high = 0;
    m_last = m_file && (::GetFileSize(m_file.Get(), &high) > 0 || high > 0) ? '\0' : '\n';
    return m_file.Valid();
}

void CSilentLog::Write(const char* text)
{
    if (m_bPaneCopyPending) {
        m_bPaneCopyPending = false;
        return;
    }
    if (text) Put(text);
}

void CSilentLog::WritePane(const std::string& text)
{
    Put(text);
    m_bPaneCopyPending = true;
}

void CSilentLog::Note(const std::string& line)
{
    if (m_last != '\n') Put("\n");
    Put(kNotePrefix + line + "\n");
}

void CSilentLog::Put(const std::string& text)
{
    std::string out;
    out.reserve(text.size() + 16);
    for (char c : text) {
        if (c == '\n' && m_last != '\r') out += '\r';
        out += c;
        m_last = c;
    }
    if (!m_file || out.empty()) return;
    DWORD written = 0;
    ::WriteFile(m_file.Get(), out.data(), static_cast<DWORD>(out.size()), &written, nullptr);
}

std::string DefaultSilentLogPath()
{
    char folder[MAX_PATH + 1] = {};
    const DWORD length = ::GetTempPathA(sizeof folder, folder);
    std::string path = length > 0 && length < sizeof folder ? std::string(folder, length) : std::string();
    if (!path.empty() && path.back() != '\\') path += '\\';
    return path + kDefaultLogName;
}
