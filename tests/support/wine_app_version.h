#pragma once
// The Windows version Wine shows one program, chosen by its file name (the value
// "Version" under HKCU\Software\Wine\AppDefaults\<program>). The earlier setting
// comes back when the object goes, and a key made for it goes too.
#include <string>

class WineAppVersion {
public:
    // `program` is the program's file name or its path (the builds name their
    // programs Korvel.exe or Korvel64.exe); `version` is Wine's name of a
    // Windows version: win95, nt40, winxp, win7...
    WineAppVersion(const std::string& program, const std::string& version);
    ~WineAppVersion();
    WineAppVersion(const WineAppVersion&) = delete;
    WineAppVersion& operator=(const WineAppVersion&) = delete;
    // The setting was written.
    bool Set() const { return m_bSet; }

private:
    std::string m_key;
    bool m_bOpened = false;
    bool m_bMadeKey = false;
    bool m_bHadVersion = false;
    bool m_bSet = false;
    std::string m_old;
};
