#pragma once
// The application object: one per process, entered from WinMain.
#include <windows.h>
#include <string>
#include <vector>

class CCommandLineInfo {
public:
    enum ShellCommand { FileNew, FileOpen, AppUnregister, FileNothing };
    ShellCommand m_nShellCommand = FileNew;
    bool m_bRunEmbedded = false;   // started with /Embedding or -Embedding
    bool m_bRunAutomated = false;  // started with /Automation or -Automation
    std::string m_strFileName;
    // Called once per argument after the program name.
    virtual void ParseParam(const char* param, bool isFlag);
    virtual ~CCommandLineInfo() = default;
};

class CWinApp {
public:
    CWinApp();
    virtual ~CWinApp();
    CWinApp(const CWinApp&) = delete;
    CWinApp& operator=(const CWinApp&) = delete;

    virtual BOOL InitInstance();
    virtual int ExitInstance();
    // The standard parse of the process command line.
    void ParseCommandLine(CCommandLineInfo& info) const;
    // The same parse of a given command line (program name first).
    void ParseCommandLine(CCommandLineInfo& info, const char* commandLine) const;

    HINSTANCE m_hInstance = nullptr;
};

CWinApp* KvGetApp();
// Base name of the executable, without folder and extension: the caption of
// every message box the program shows.
std::string KvAppName();
// The arguments of a command line, split as the C runtime splits them.
std::vector<std::string> SplitCommandLine(const char* line);
// The whole process entry; WinMain calls it.
int KvWinMain(HINSTANCE instance);
