#include "app/silent_log.h"
#include "framework/seam.h"
#include "framework/system_text.h"
#include "platform/object_trust.h"
#include "platform/random_name.h"

namespace {
const char kNotePrefix[] = "Korvel: ";
const char kDefaultLogName[] = "Korvel_install";

// The path made whole against the current folder, which deployment tools set
// where they like (System32, often); the path as given when that fails.
std::string FullPath(const std::string& path)
{
    char full[MAX_PATH + 1] = {};
    const DWORD length = ::GetFullPathNameA(path.c_str(), sizeof full, full, nullptr);
    return length > 0 && length < sizeof full ? std::string(full, length) : path;
}
std::string TempFolderPath()
{
    char folder[MAX_PATH + 1] = {};
    const DWORD length = ::GetTempPathA(sizeof folder, folder);
    std::string path = length > 0 && length < sizeof folder ? std::string(folder, length) : std::string();
    if (!path.empty() && path.back() != '\\') path += '\\';
    return path;
}
}  // namespace

bool CSilentLog::Open(const std::string& path)
{
    return OpenAs(path, OPEN_ALWAYS);
}

bool CSilentLog::OpenNew(const std::string& path)
{
    return OpenAs(path, CREATE_NEW);
}

bool CSilentLog::OpenAs(const std::string& path, DWORD disposition)
{
    m_path = FullPath(path);
    m_openFault.clear();
    // For appending only: every write lands at the end of the file as it is
    // then, so two writers never write over each other's lines. Shared for
    // writing too: a second instance that is turned away still appends its
    // lines while the first one runs. A link is opened as itself, never
    // followed, and its owner asked before anything is written.
    const DWORD noFollow = KeepsAccessLists() ? FILE_FLAG_OPEN_REPARSE_POINT : 0;
    m_file.Reset(g_Win.CreateFileA(m_path.c_str(), FILE_APPEND_DATA | FILE_READ_ATTRIBUTES | READ_CONTROL,
                                   FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, disposition,
                                   FILE_ATTRIBUTE_NORMAL | noFollow, nullptr));
    if (!m_file) {
        m_openFault = SystemErrorLine(::GetLastError());
        return false;
    }
    if (::GetLastError() == ERROR_ALREADY_EXISTS) {
        const ObjectTrust trust = TrustOf(m_file.Get(), false, !OnAnotherComputer(m_path.c_str()));
        if (trust != ObjectTrust::Ours) {
            m_file.Reset();
            m_openFault = std::string("not written into: ") + TrustText(trust);
            return false;
        }
    }
    // A log that has lines already gets a line break first: an earlier run
    // may have been stopped in the middle of a line.
    DWORD high = 0;
    m_last = ::GetFileSize(m_file.Get(), &high) > 0 || high > 0 ? '\0' : '\n';
    return true;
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
    return TempFolderPath() + kDefaultLogName + ".log";
}

std::string UniqueSilentLogPath()
{
    return TempFolderPath() + kDefaultLogName + "-" + RandomHex(8) + ".log";
}
