#pragma once
// The process's current folder, changed for the life of the object.
#include <windows.h>
#include <string>

class CurrentFolder {
public:
    explicit CurrentFolder(const std::string& folder)
    {
        ::GetCurrentDirectoryA(MAX_PATH, m_previous);
        ::SetCurrentDirectoryA(folder.c_str());
    }
    ~CurrentFolder() { ::SetCurrentDirectoryA(m_previous); }
    CurrentFolder(const CurrentFolder&) = delete;
    CurrentFolder& operator=(const CurrentFolder&) = delete;

private:
    char m_previous[MAX_PATH] = {};
};
