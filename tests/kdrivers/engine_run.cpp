/*
 * Calls the engine's main function with the message-box and sleep seams replaced, and gathers what
 * it showed and asked for into one result. The box replacement has the API's fixed signature, so
 * it reaches the current run through file-level state, which allows one run at a time.
 */
#include "kdrivers/engine_run.h"
#include "engine/engine_main.h"
#include "support/seam_guard.h"

namespace {

EngineRun* g_run = nullptr;
BoxAnswer g_answer;

int WINAPI AnsweringBox(HWND, LPCSTR text, LPCSTR caption, UINT)
{
    g_run->boxes.push_back(text ? text : "");
    g_run->captions.push_back(caption ? caption : "");
    return g_answer(g_run->boxes.back());
}

}  // namespace

EngineRun RunEngine(const std::vector<std::string>& args, BoxAnswer answer)
{
    std::vector<std::string> texts = { "osreg.exe" };
    texts.insert(texts.end(), args.begin(), args.end());
    std::vector<char*> argv;
    // These pointers refer to the buffers inside `texts`, so it must not change until the engine
    // returns.
    for (std::string& text : texts) argv.push_back(&text[0]);

    EngineRun run = { 0, {}, {}, 0 };
    g_run = &run;
    g_answer = std::move(answer);
    g_Win.MessageBoxA = AnsweringBox;
    DWORD& slept = RecordSleeps();
    run.status = RunEngineMain(static_cast<int>(argv.size()), argv.data());
    run.slept = slept;
    g_run = nullptr;
    return run;
}

EngineRun RunEngine(const std::vector<std::string>& args, std::vector<int> answers)
{
    // The lambda keeps its own copy of this index. With answers { IDNO }, the first box gets IDNO
    // and the second IDOK.
    size_t next = 0;
    return RunEngine(args, [answers, next](const std::string&) mutable {
        return next < answers.size() ? answers[next++] : IDOK;
    });
}

std::string SystemText(DWORD code)
{
    char* text = nullptr;
    const DWORD length = FormatMessageA(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM |
                                        FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, code,
                                        MAKELANGID(LANG_NEUTRAL, SUBLANG_DEFAULT), reinterpret_cast<char*>(&text), 0,
                                        nullptr);
    // A code without a system text gives an empty string.
    std::string result = length && text ? std::string(text, length) : std::string();
    if (text) LocalFree(text);
    return result;
}
