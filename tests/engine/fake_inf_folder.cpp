/*
 * Imitates how Windows stores added INF files, working on the real INF folder. Copy compares the
 * source with the numbered copies there and either answers the name of an equal one or writes a
 * new file with the lowest free number and a PNF beside it. New files are noted in m_made, and the
 * destructor deletes only those, so copies that were there before stay. Errors are returned as
 * Windows error codes, 0 for success.
 */
#include "fake_inf_folder.h"
#include <cstring>
#include <fstream>
#include "framework/handles.h"

namespace {
// "oem" + digits + ".inf", with its number.
bool IsNumberedCopy(const char* name, unsigned& number)
{
    if (_strnicmp(name, "oem", 3) != 0) return false;
    const char* end = name + 3;
    // The limit keeps the number from overflowing and `taken` from growing huge. In
    // "oem1234567.inf" the loop stops after 123456, the rest "7.inf" is not ".inf", and the name
    // is refused.
    number = 0;
    while (*end >= '0' && *end <= '9' && number < 100000) number = number * 10 + static_cast<unsigned>(*end++ - '0');
    // At least one digit is required, so "oem.inf" does not count.
    return end != name + 3 && _stricmp(end, ".inf") == 0;
}

std::string PnfOf(const std::string& inf)
{
    return inf.substr(0, inf.size() - 3) + "PNF";
}
}

std::string WindowsInfFolder()
{
    char folder[MAX_PATH] = {};
    ::GetWindowsDirectoryA(folder, MAX_PATH);
    return std::string(folder) + "\\INF\\";
}

DWORD ReadWholeFile(const std::string& path, std::string& content)
{
    ScopedHandle file(::CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                    OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file) return ::GetLastError();
    const DWORD size = ::GetFileSize(file.Get(), nullptr);
    content.assign(size, '\0');
    DWORD read = 0;
    // An empty file skips the read and counts as a success with empty content.
    if (size != 0 && !::ReadFile(file.Get(), &content[0], size, &read, nullptr)) return ::GetLastError();
    content.resize(read);
    return 0;
}

InfFolderCopies::~InfFolderCopies()
{
    for (const std::string& copy : m_made) {
        ::DeleteFileA(copy.c_str());
        ::DeleteFileA(PnfOf(copy).c_str());
    }
}

DWORD InfFolderCopies::Copy(const char* source, std::string& copy, bool& made)
{
    made = false;
    std::string content;
    // On this error `copy` keeps the value the caller gave it.
    if (const DWORD error = ReadWholeFile(source, content)) return error;
    const std::string folder = WindowsInfFolder();
    std::vector<bool> taken;
    WIN32_FIND_DATAA found = {};
    ScopedFind search(::FindFirstFileA((folder + "oem*.inf").c_str(), &found));
    if (search) {
        do {
            unsigned number = 0;
            if (!IsNumberedCopy(found.cFileName, number)) continue;
            std::string existing;
            // A file that cannot be read is no match, but its number is still marked as taken
            // below.
            if (ReadWholeFile(folder + found.cFileName, existing) == 0 && existing == content) {
                copy = folder + found.cFileName;
                return 0;
            }
            if (taken.size() <= number) taken.resize(number + 1, false);
            taken[number] = true;
        } while (::FindNextFileA(search.Get(), &found));
    }
    // With oem0, oem1 and oem3 present, `taken` is true, true, false, true and the new number is
    // 2. An empty folder gives 0.
    unsigned free = 0;
    while (free < taken.size() && taken[free]) ++free;
    copy = folder + "oem" + std::to_string(free) + ".inf";
    // TRUE makes the copy fail if the name exists by now, so no file is overwritten. The name
    // enters m_made only after a success, which keeps the destructor off files that are not its
    // own.
    if (!::CopyFileA(source, copy.c_str(), TRUE)) return ::GetLastError();
    std::ofstream(PnfOf(copy), std::ios::binary) << "precompiled " << source;
    m_made.push_back(copy);
    made = true;
    return 0;
}
