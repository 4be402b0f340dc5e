#pragma once
// Evidence of a driver planted in the real prefix for one test and removed again:
// files, the folders made for them, and registry keys with the levels made for them.
#include <windows.h>
#include <string>
#include <vector>

class Planted {
public:
    Planted() = default;
    Planted(const Planted&) = delete;
    Planted& operator=(const Planted&) = delete;
    ~Planted();

    // Writes the file, making the folders it needs. `native64` plants it in the
    // 64-bit view of the system folders, as 64-bit Windows itself would see it.
    void File(const std::string& path, const std::string& content, bool native64 = false);
    // `native64` as for File.
    void Folder(const std::string& path, bool native64 = false);
    // A key under HKEY_LOCAL_MACHINE.
    void Key(const std::string& path);

private:
    struct Item {
        enum Kind { FileItem, FolderItem, KeyItem } kind;
        std::string path;
        bool native64;
    };
    void MakeFolders(const std::string& path, bool native64);
    std::vector<Item> m_items;
};

// A file of exactly `size` bytes: an INF start, padding, and `text` at the end.
std::string InfOfSize(const std::string& text, std::size_t size);
