#include "app/silent_log.h"

namespace {
const char kNotePrefix[] = "Korvel: ";
const char kDefaultLogName[] = "Korvel_install.log";
}  // namespace

bool CSilentLog::Open(const std::string& path)
{
    m_path = path;
    // Shared for writing too: a second instance that is turned away still
    // appends its lines while the first one runs.
    m_file.Reset(::CreateFileA(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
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
    // Always at the end, also when another instance wrote in between.
    ::SetFilePointer(m_file.Get(), 0, nullptr, FILE_END);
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
