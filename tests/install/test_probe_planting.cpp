/*
 * Plants files, folders and registry keys for a test and takes them away when the Planted object
 * dies. Each planting call creates the missing parents first and appends to one list only what it
 * created itself, parents before children. The destructor walks that list backwards, so whatever
 * existed before the test stays.
 */
#include "install/test_probe_planting.h"
#include <gtest/gtest.h>
#include "framework/handles.h"

namespace {

// Turns off the 32-bit program's file-system redirection while it lives.
class NativeView {
public:
    explicit NativeView(bool on) : m_on(on)
    {
        if (m_on) ::Wow64DisableWow64FsRedirection(&m_old);
    }
    ~NativeView()
    {
        if (m_on) ::Wow64RevertWow64FsRedirection(m_old);
    }
    NativeView(const NativeView&) = delete;
    NativeView& operator=(const NativeView&) = delete;

private:
    bool m_on;
    PVOID m_old = nullptr;
};

}  // namespace

Planted::~Planted()
{
    // Last made goes first: RemoveDirectory needs an empty folder and RegDeleteKey a key without
    // subkeys.
    for (auto it = m_items.rbegin(); it != m_items.rend(); ++it) {
        // The same view as at planting, or a System32 path would lead a 32-bit program to another
        // folder.
        NativeView view(it->native64);
        switch (it->kind) {
        case Item::FileItem:
            ::DeleteFileA(it->path.c_str());
            break;
        case Item::FolderItem:
            ::RemoveDirectoryA(it->path.c_str());
            break;
        case Item::KeyItem:
            ::RegDeleteKeyA(HKEY_LOCAL_MACHINE, it->path.c_str());
            break;
        }
    }
}

void Planted::MakeFolders(const std::string& path, bool native64)
{
    NativeView view(native64);
    // Starts past the root: "C:\a\b\f.inf" makes "C:\a", then "C:\a\b"; the part after the last
    // backslash is left out.
    for (std::size_t at = path.find('\\', 3); at != std::string::npos; at = path.find('\\', at + 1)) {
        const std::string folder = path.substr(0, at);
        if (::CreateDirectoryA(folder.c_str(), nullptr)) m_items.push_back({ Item::FolderItem, folder, native64 });
    }
}

void Planted::File(const std::string& path, const std::string& content, bool native64)
{
    MakeFolders(path, native64);
    NativeView view(native64);
    // CREATE_NEW fails on an existing file, so a real one is neither overwritten nor listed for
    // deletion.
    ScopedHandle file(::CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file) {
        ADD_FAILURE() << "cannot plant " << path << ": error " << ::GetLastError();
        return;
    }
    m_items.push_back({ Item::FileItem, path, native64 });
    DWORD written = 0;
    ::WriteFile(file.Get(), content.data(), static_cast<DWORD>(content.size()), &written, nullptr);
}

void Planted::Folder(const std::string& path, bool native64)
{
    // The added backslash makes the last part count as a folder too.
    MakeFolders(path + "\\", native64);
}

void Planted::Key(const std::string& path)
{
    for (std::size_t at = 0; at != std::string::npos;) {
        // "A\B" gives "A", then, with npos, the whole path, which ends the loop.
        at = path.find('\\', at + 1);
        const std::string level = path.substr(0, at);
        ScopedRegKey key;
        DWORD disposition = 0;
        if (::RegCreateKeyExA(HKEY_LOCAL_MACHINE, level.c_str(), 0, nullptr, 0, KEY_READ | KEY_WRITE, nullptr,
                              key.Put(), &disposition) != ERROR_SUCCESS) {
            ADD_FAILURE() << "cannot plant key " << level;
            return;
        }
        if (disposition == REG_CREATED_NEW_KEY) m_items.push_back({ Item::KeyItem, level, false });
    }
}

std::string InfOfSize(const std::string& text, std::size_t size)
{
    std::string content = "[Version]\r\nSignature=\"$Windows NT$\"\r\n; ";
    // The start takes 39 bytes, so a 21-byte text in size 100 gets 40 dots and ends at the last
    // byte.
    if (content.size() + text.size() < size) content.append(size - content.size() - text.size(), '.');
    content += text;
    content.resize(size, '.');
    return content;
}
