#include "engine_support.h"
#include <cstring>
#include <fstream>
#include "platform/platform.h"
#include "engine/engine_main.h"
#include "engine/engine_output.h"

namespace {
struct Version {
    int code;
    DWORD platform, major, minor;
    DWORD build;
};
const Version kVersions[] = {
    { 0, VER_PLATFORM_WIN32_WINDOWS, 4, 50 }, { 1, 3 /* Windows CE */, 4, 0 },
    { 2, VER_PLATFORM_WIN32_WINDOWS, 4, 0 },  { 3, VER_PLATFORM_WIN32_WINDOWS, 4, 10 },
    { 4, VER_PLATFORM_WIN32_WINDOWS, 4, 90 }, { 5, VER_PLATFORM_WIN32_NT, 4, 0 },
    { 6, VER_PLATFORM_WIN32_NT, 5, 2 },       { 7, VER_PLATFORM_WIN32_NT, 5, 0 },
    { 8, VER_PLATFORM_WIN32_NT, 5, 1 },       { 13, VER_PLATFORM_WIN32_NT, 6, 0 },
    { 14, VER_PLATFORM_WIN32_NT, 6, 1 },      { 15, VER_PLATFORM_WIN32_NT, 6, 2 },
    { 16, VER_PLATFORM_WIN32_NT, 6, 3 },      { 17, VER_PLATFORM_WIN32_NT, 10, 0, 19045 },
    { 18, VER_PLATFORM_WIN32_NT, 10, 0, 22631 },
};
// The replaced system function has no parameter for a context, so the chosen row reaches it
// through this global. It is null until FakeWindowsCode has found a row.
const Version* g_version = nullptr;

BOOL WINAPI FakeGetVersionEx(LPOSVERSIONINFOA info)
{
    info->dwPlatformId = g_version->platform;
    info->dwMajorVersion = g_version->major;
    info->dwMinorVersion = g_version->minor;
    info->dwBuildNumber = g_version->build;
    return TRUE;
}
}

int RunEngine(const std::vector<std::string>& args)
{
    std::vector<std::string> texts = { "osreg" };
    texts.insert(texts.end(), args.begin(), args.end());
    const std::vector<std::string> before = texts;
    std::vector<char*> argv;
    // The pointers lead into the strings of `texts`, which must not grow or be reassigned from
    // here on. For { "-log" } the engine gets argc 2 and argv "osreg", "-log", null.
    for (std::string& t : texts) argv.push_back(&t[0]);
    argv.push_back(nullptr);
    const int status = RunEngineMain(static_cast<int>(texts.size()), argv.data());
    EXPECT_EQ(before, texts) << "the argument vector is not modified";
    return status;
}

void FakeWindowsCode(int code)
{
    g_version = nullptr;
    for (const Version& v : kVersions)
        if (v.code == code) g_version = &v;
    // An ASSERT leaves only this function, so the calling test goes on after the failure.
    ASSERT_TRUE(g_version) << "no version for code " << code;
    g_Win.GetVersionExA = FakeGetVersionEx;
    ASSERT_EQ(code, GetWindowsCode());
}

EngineTest::EngineTest() : boxes(RecordMessageBoxes()), slept(RecordSleeps())
{
    g_bSilent = false;
    g_strEngineError = "";
}

std::vector<std::string> EngineTest::Texts() const
{
    std::vector<std::string> texts;
    for (const BoxRecord& b : boxes) texts.push_back(b.text);
    return texts;
}

void EngineTest::AnswerBoxes(std::vector<int> answers)
{
    // The returned reference is not needed: `boxes` already refers to the same record.
    RecordMessageBoxes(std::move(answers));
}

std::string EngineCaption()
{
    return std::string(g_strAppName.c_str()) + " Error";
}

TempInf::TempInf(const std::string& name, const std::string& text)
{
    char folder[MAX_PATH] = {};
    ::GetTempPathA(MAX_PATH, folder);
    // GetTempPathA ends the folder with a backslash, so the name can follow directly.
    m_path = std::string(folder) + name;
    // Binary mode keeps the "\r\n" of the text as it is. The stream is a temporary and closes at
    // the end of the statement, so the file is complete when the constructor returns.
    std::ofstream(m_path, std::ios::binary) << text;
}

TempInf::~TempInf()
{
    ::DeleteFileA(m_path.c_str());
}

std::string OstrandInf(const std::string& ids)
{
    std::string models;
    size_t start = 0;
    for (;;) {
        // For "A|B" the first round takes "A" and moves start to 2; the second finds no bar, takes
        // the rest, "B", and ends the loop. Empty `ids` still give one model line, with no ID.
        const size_t bar = ids.find('|', start);
        models += "%Dev%=DriverInstall," + ids.substr(start, bar - start) + "\r\n";
        if (bar == std::string::npos) break;
        start = bar + 1;
    }
    return "[Version]\r\nSignature=\"$WINDOWS NT$\"\r\nClass=Ostrand\r\n"
           "ClassGuid={5F3C0101-1D3A-4C6E-9B2A-0F0E5D4C3B2A}\r\nProvider=%Mfg%\r\n\r\n"
           "[Manufacturer]\r\n%Mfg%=Models,NTamd64\r\n\r\n"
           "[Models]\r\n" + models + "\r\n[Models.NTamd64]\r\n" + models +
           "\r\n[DriverInstall]\r\nCopyFiles=\r\n\r\n"
           "[Strings]\r\nMfg=\"Korvel Test\"\r\nDev=\"Ostrand test device\"\r\n";
}
