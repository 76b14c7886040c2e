// Pinband: the game. `pinband --headless` runs it without a window on the deterministic frame loop.
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <string>

#include "game/Harness.h"
#include "platform/DataFolder.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Scene.h"
#include "platform/SettingsStore.h"
#include "platform/backend/headless/HeadlessBackend.h"

namespace {
struct Options {
    bool headless = false;
    int frames = 120;
    std::string script;  // QA script file, or "-" for standard input
};

void Usage() {
    std::cerr << "usage: pinband [--headless] [--frames N] [--script FILE|-]\n"
                 "  --headless       run without a window on the deterministic frame loop\n"
                 "  --frames N       frames to run headless before quitting (default 120)\n"
                 "  --script FILE    play a QA script (one command a line; - reads standard input)\n";
}

bool Parse(int argc, char** argv, Options& o) {
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--headless") {
            o.headless = true;
        } else if (a == "--script" && i + 1 < argc) {
            o.script = argv[++i];
        } else if (a == "--frames" && i + 1 < argc) {
            char* end = nullptr;
            long n = std::strtol(argv[++i], &end, 10);
            if (*end != '\0' || n < 0) return false;
            o.frames = static_cast<int>(n);
        } else {
            return false;
        }
    }
    return true;
}
}  // namespace

int main(int argc, char** argv) {
    Options options;
    if (!Parse(argc, argv, options)) {
        Usage();
        return 2;
    }
    Debug::AddSink(std::make_unique<StderrLog>());
    Debug::AddSink(std::make_unique<FileLog>(DataFolder::File("pinband.log")));
    PlayerPrefs::Install(SettingsStores::OpenDefault());

    if (!options.script.empty()) {
        // Scripts print JSON on stdout; the log stays on stderr and in the log file.
        Harness harness;
        int code;
        if (options.script == "-") {
            code = harness.Run(std::cin, std::cout);
        } else {
            std::ifstream file(options.script);
            if (!file) {
                std::cerr << "pinband: cannot read script " << options.script << "\n";
                return 2;
            }
            code = harness.Run(file, std::cout);
        }
        Engine::Quit();
        Debug::FlushAll();
        return code;
    }

    if (!options.headless) Debug::Log("No window backend in this build; running headless.");
    SceneManager::LoadScene(0);
    HeadlessBackend::StepFrames(options.frames);
    Engine::Quit();
    Debug::Log("Pinband ran " + std::to_string(options.frames) + " frames in scene \"" +
               SceneManager::GetActiveScene()->name + "\".");
    Debug::FlushAll();
    return 0;
}
