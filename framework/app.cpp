#include "framework/app.h"
#include <vector>
#include "framework/seam.h"

namespace {
CWinApp* g_pApp = nullptr;
}

CWinApp* KvGetApp() { return g_pApp; }

CWinApp::CWinApp() { g_pApp = this; }
CWinApp::~CWinApp() { if (g_pApp == this) g_pApp = nullptr; }

BOOL CWinApp::InitInstance() { return TRUE; }
int CWinApp::ExitInstance() { return 0; }

void CCommandLineInfo::ParseParam(const char* param, bool isFlag)
{
    if (isFlag) {
        if (lstrcmpiA(param, "Embedding") == 0) m_bRunEmbedded = true;
        else if (lstrcmpiA(param, "Automation") == 0) m_bRunAutomated = true;
        else if (lstrcmpiA(param, "Unregserver") == 0 || lstrcmpiA(param, "Unregister") == 0)
            m_nShellCommand = AppUnregister;
    } else if (m_strFileName.empty()) {
        m_strFileName = param;
        m_nShellCommand = FileOpen;
    }
}

void CWinApp::ParseCommandLine(CCommandLineInfo& info) const
{
    ParseCommandLine(info, g_Win.GetCommandLineA());
}

// Splits an ANSI command line the way the C runtime does for argv: blanks
// separate arguments, double quotes group, backslashes escape a quote only.
// The ANSI functions are used throughout because Windows 98 has no working
// wide-character command line.
std::vector<std::string> SplitCommandLine(const char* line)
{
    std::vector<std::string> args;
    const char* p = line ? line : "";
    for (;;) {
        while (*p == ' ' || *p == '\t') ++p;
        if (!*p) break;
        std::string arg;
        bool quoted = false;
        while (*p && (quoted || (*p != ' ' && *p != '\t'))) {
            size_t slashes = 0;
            while (*p == '\\') { ++slashes; ++p; }
            if (*p == '"') {
                arg.append(slashes / 2, '\\');
                if (slashes % 2) arg += '"';
                else quoted = !quoted;
                ++p;
            } else {
                arg.append(slashes, '\\');
                if (*p && (quoted || (*p != ' ' && *p != '\t'))) arg += *p++;
            }
        }
        args.push_back(arg);
    }
    return args;
}

void CWinApp::ParseCommandLine(CCommandLineInfo& info, const char* commandLine) const
{
    std::vector<std::string> args = SplitCommandLine(commandLine);
    for (size_t i = 1; i < args.size(); ++i) {
        const char* p = args[i].c_str();
        bool flag = (*p == '-' || *p == '/');
        info.ParseParam(flag ? p + 1 : p, flag);
    }
}

std::string KvAppName()
{
    char path[MAX_PATH] = {};
    ::GetModuleFileNameA(nullptr, path, MAX_PATH - 1);
    std::string name(path);
    size_t slash = name.find_last_of("\\/");
    if (slash != std::string::npos) name.erase(0, slash + 1);
    size_t dot = name.find_last_of('.');
    if (dot != std::string::npos) name.erase(dot);
    return name;
}

int KvWinMain(HINSTANCE instance)
{
    CWinApp* app = KvGetApp();
    if (!app) return -1;
    app->m_hInstance = instance;
    // The program has no main window and so no message loop of its own: once
    // the initialisation (the whole launch sequence) returns, it ends.
    app->InitInstance();
    return app->ExitInstance();
}
