#pragma once
// The Windows version Wine shows one program, chosen by its file name (the value
// "Version" under HKCU\Software\Wine\AppDefaults\<program>). The earlier setting
// comes back when the object goes, and a key made for it goes too.
//
// Wine 8 has no name for Windows 11. A program whose version Wine is not told
// (no Version value for it, none for the whole prefix) is shown what the
// prefix's HKLM\Software\Microsoft\Windows NT\CurrentVersion says, as Windows
// keeps it: "win11" clears both values and writes version 10.0, build 22631
// there, for as long as the object lives.
#include <string>
#include <vector>
#include <windows.h>

class WineAppVersion {
public:
    // `program` is the program's file name or its path (the builds name their
    // programs Korvel.exe or Korvel64.exe); `version` is Wine's name of a
    // Windows version (win95, nt40, winxp, win7, win10...) or "win11".
    WineAppVersion(const std::string& program, const std::string& version);
    ~WineAppVersion();
    WineAppVersion(const WineAppVersion&) = delete;
    WineAppVersion& operator=(const WineAppVersion&) = delete;
    // The setting was written.
    bool Set() const { return m_bSet; }

private:
    // One registry string value as it was before, put back at the end.
    struct Saved {
        HKEY root;
        std::string key;
        std::string name;
        bool had = false;
        std::string old;
    };
    // Writes `value`, or deletes the value when `value` is null; false on failure.
    bool Change(HKEY root, const std::string& key, const char* name, const char* value);

    std::string m_appKey;
    bool m_bMadeAppKey = false;
    bool m_bSet = false;
    std::vector<Saved> m_saved;
};
