/*
 * Writes numbered INF files of one fixed size, rewrites or protects single ones, reads them back
 * for a baseline and deletes them by the same numbering. Content makes the text and Write stores
 * it, for planting and rewriting alike. Folder and file name are simply joined, so dir has to end
 * in a backslash.
 */
#include "bench/bench_folder.h"
#include <windows.h>
#include <cstdio>
#include <vector>
#include "framework/handles.h"

namespace {
const int kFileSize = 8192;

std::string Content(int number, bool namingId)
{
    std::string text = "; Vexo bench file\r\n[Version]\r\nSignature=\"$Windows NT$\"\r\n";
    char line[96];
    for (int i = 0; text.size() < kFileSize; ++i) {
        std::snprintf(line, sizeof line, "HKR,,Entry%05d_%d,0x00010001,%08d ; USB\\VID_1234&PID_%04d\r\n", i, number,
                      i * 7, i % 10000);
        text += line;
    }
    text.resize(kFileSize);
    // The new text is 26 bytes, as many as it replaces from offset 8152 on, so the size stays
    // 8192. Its closing semicolons turn the rest of the cut line into a comment.
    if (namingId) text.replace(kFileSize - 40, 26, "USB\\VID_5F3C&PID_0101\r\n;;;");
    return text;
}

void Write(const std::string& path, const std::string& text)
{
    ScopedHandle file(::CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL,
                                    nullptr));
    DWORD written = 0;
    if (file) ::WriteFile(file.Get(), text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
}
}  // namespace

void PlantInfFolder(const std::string& dir, int count)
{
    ::CreateDirectoryA(dir.c_str(), nullptr);
    for (int i = 0; i < count; ++i) Write(dir + "oem" + std::to_string(i) + ".inf", Content(i, false));
}

std::string LastFound(const std::string& dir)
{
    WIN32_FIND_DATAA found;
    ScopedFind search(::FindFirstFileA((dir + "oem*.inf").c_str(), &found));
    std::string last;
    if (!search) return last;
    // Each name overwrites the one before, so the search order decides: sorted by name, oem0 to
    // oem11 end with oem9, not oem11.
    do last = found.cFileName;
    while (::FindNextFileA(search.Get(), &found));
    return dir + last;
}

void NameIdIn(const std::string& path)
{
    // Has to come before MakeReadOnly: a read-only file cannot be opened for writing, and Write
    // would then leave it unchanged.
    Write(path, Content(0, true));
}

void MakeReadOnly(const std::string& path)
{
    ::SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_READONLY);
}

void RemoveInfFolder(const std::string& dir, int count)
{
    for (int i = 0; i < count; ++i) {
        const std::string base = dir + "oem" + std::to_string(i);
        ::SetFileAttributesA((base + ".inf").c_str(), FILE_ATTRIBUTE_NORMAL);
        ::DeleteFileA((base + ".inf").c_str());
        ::DeleteFileA((base + ".PNF").c_str());
    }
}

unsigned long long BaselineScan(const std::string& dir)
{
    std::vector<BYTE> buffer(131072);
    unsigned long long total = 0;
    WIN32_FIND_DATAA found;
    ScopedFind search(::FindFirstFileA((dir + "oem*.inf").c_str(), &found));
    if (!search) return 0;
    do {
        // Write access is asked for too, so a file marked read-only fails to open and is skipped;
        // continue still moves on to the next name.
        ScopedHandle file(::CreateFileA((dir + found.cFileName).c_str(), GENERIC_READ | GENERIC_WRITE,
                                        FILE_SHARE_READ, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
        if (!file) continue;
        LARGE_INTEGER size;
        if (!::GetFileSizeEx(file.Get(), &size)) continue;
        DWORD read = 0;
        ::ReadFile(file.Get(), buffer.data(), static_cast<DWORD>(size.QuadPart), &read, nullptr);
        total += read + buffer[read / 2];
    } while (::FindNextFileA(search.Get(), &found));
    return total;
}
