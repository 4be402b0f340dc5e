// The engine's command line: option parsing, model choice, driver names and the
// action words, from a vector of arbitrary words under every Windows code.
// Input: byte 0 the Windows code, byte 1 the action answers' count and
// whether Init fails, then the answers, then the words separated by '\0'.
#include <cstdint>
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>
#include "engine/engine_main.h"
#include "engine/engine_model.h"
#include "engine/engine_options.h"
#include "tests/fuzz/engine_fakes.h"

namespace {
const std::size_t kMaxWords = 48;

std::vector<std::string> SplitWords(const std::uint8_t* data, std::size_t size)
{
    std::vector<std::string> words{ "osreg.exe" };
    std::string word;
    for (std::size_t i = 0; i < size && words.size() < kMaxWords; ++i) {
        if (data[i] == 0) {
            words.push_back(word);
            word.clear();
        } else {
            word += static_cast<char>(data[i]);
        }
    }
    if (!word.empty() && words.size() < kMaxWords) words.push_back(word);
    return words;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 2) return 0;
    g_world = EngineWorld();
    g_world.windowsCode = data[0] % 16;
    const std::size_t answers = std::min<std::size_t>(data[1] & 0x0F, size - 2);
    g_world.initFails = (data[1] & 0x80) != 0;
    g_world.answers.assign(reinterpret_cast<const char*>(data + 2), answers);
    const std::vector<std::string> words = SplitWords(data + 2 + answers, size - 2 - answers);

    // Each word in a block of its own size, so a read past its end is caught.
    std::vector<char*> argv;
    for (const std::string& w : words) {
        char* copy = static_cast<char*>(std::malloc(w.size() + 1));
        std::memcpy(copy, w.c_str(), w.size() + 1);
        argv.push_back(copy);
    }
    const int argc = static_cast<int>(argv.size());

    EngineOptions options;
    if (ParseEngineOptions(argc, argv.data(), options)) {
        if (options.firstAction < 1 || options.firstAction > argc) std::abort();
        const DriverModel model = ChooseModel(g_world.windowsCode, options);
        if (model == DriverModel::Wdm && !options.hasInf) std::abort();
        if (model != DriverModel::None && model != DriverModel::Wdm && FillDriverNames(g_world.windowsCode, options)) {
            if (options.startup < 0 || options.startup > 4) std::abort();
            if (options.name.Length() == 0 && options.file.Length() == 0 && !options.hasName && !options.hasFile)
                std::abort();
        }
    }

    const int status = RunEngineMain(argc, argv.data());
    if (status != STATUS_SUCCESS && status != STATUS_FAILURE && status != STATUS_REBOOT_REQUIRED && status != -1)
        std::abort();

    for (std::size_t i = 0; i < words.size(); ++i) {
        if (words[i] != argv[i]) std::abort();  // the vector is not modified
        std::free(argv[i]);
    }
    return 0;
}
