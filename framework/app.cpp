#include "framework/app.h"
#include <shellapi.h>
#include <vector>

namespace {
CWinApp* g_pApp = nullptr;
}

CWinApp* KvGetApp() { return g_pApp; }

CWinApp::CWinApp() { g_pApp = this; }
CWinApp::~CWinApp() { if (g_pApp == this) g_pApp = nullptr; }

BOOL CWinApp::InitInstance() { return TRUE; }
int CWinApp::ExitInstance() { return 0; }

int CWinApp::Run()
{
    if (m_hMainWnd == nullptr) return 0;
    MSG msg;
    while (::GetMessageA(&msg, nullptr, 0, 0) > 0) {
        ::TranslateMessage(&msg);
        ::DispatchMessageA(&msg);
    }
    return static_cast<int>(msg.wParam);
}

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
    ParseCommandLine(info, ::GetCommandLineW());
}

void CWinApp::ParseCommandLine(CCommandLineInfo& info, const wchar_t* commandLine) const
{
    int argc = 0;
    LPWSTR* argvW = ::CommandLineToArgvW(commandLine, &argc);
    if (!argvW) return;
    for (int i = 1; i < argc; ++i) {
        int n = ::WideCharToMultiByte(CP_ACP, 0, argvW[i], -1, nullptr, 0, nullptr, nullptr);
        std::vector<char> arg(n > 0 ? static_cast<size_t>(n) : 1, '\0');
        ::WideCharToMultiByte(CP_ACP, 0, argvW[i], -1, arg.data(), n, nullptr, nullptr);
        const char* p = arg.data();
        bool flag = (*p == '-' || *p == '/');
        info.ParseParam(flag ? p + 1 : p, flag);
    }
    ::LocalFree(argvW);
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
    if (app->InitInstance()) app->Run();
    return app->ExitInstance();
}
