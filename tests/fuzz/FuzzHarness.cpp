// QA script bytes through the harness, on the shipped content: every input must end in state lines or
// one error line, each of them valid JSON whatever bytes came in, never a crash or unbounded work.
#include <cstdint>
#include <sstream>
#include <string>

#include "game/Harness.h"
#include "platform/core/Engine.h"
#include "platform/core/Reflection.h"
#include "platform/services/MemorySettingsStore.h"
#include "platform/services/SettingsStore.h"
#include "tests/fuzz/FuzzSupport.h"

namespace {
// Lines of one input that are run: enough for a short game, few enough that a run stays quick.
constexpr int MaxLines = 16;
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    FuzzSupport::QuietLog();
    PlayerPrefs::Install(std::make_unique<MemorySettingsStore>());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);
    std::istringstream all(text);
    std::string script, line;
    for (int n = 0; n < MaxLines && std::getline(all, line); ++n) script += line + "\n";
    Engine::Reset();
    PlayerPrefs::DeleteAll();
    std::istringstream in(script);
    std::ostringstream out;
    Harness harness;
    harness.Run(in, out);
    std::istringstream printed(out.str());
    for (std::string l; std::getline(printed, l);)
        if (!Json::accept(l)) __builtin_trap();
    return 0;
}
