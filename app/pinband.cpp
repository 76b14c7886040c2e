// Pinband: the game. It opens a window when there is a display; `pinband --headless` (or no display)
// runs it without one on the deterministic frame loop.
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <string>

#include "game/Harness.h"
#ifndef __EMSCRIPTEN__
#include "platform/DataFolder.h"
#endif
#include "platform/Engine.h"
#include "platform/HapticsService.h"
#include "platform/Kelvo.h"
#include "platform/Log.h"
#include "platform/Scene.h"
#include "platform/SettingsStore.h"
#include "platform/backend/headless/HeadlessBackend.h"
#if defined(__EMSCRIPTEN__)
#include "game/GameProbe.h"
#include "platform/Content.h"
#include "platform/backend/web/WebAnalyticsSink.h"
#include "platform/backend/web/WebBackend.h"
#include "platform/backend/web/WebConsoleLog.h"
#include "platform/backend/web/WebHaptics.h"
#include "platform/backend/web/WebPageHook.h"
#include "platform/backend/web/WebSettingsStore.h"
#elif defined(PINBAND_HAS_WINDOW)
#include "platform/backend/glfw/GlfwBackend.h"
#endif

#ifndef __EMSCRIPTEN__
namespace {
struct Options {
    bool headless = false;
    int frames = 120;
    std::string script;  // QA script file, or "-" for standard input
    bool framesGiven = false;
    std::string screenshot;  // PNG of the last frame (window only)
};

void Usage() {
    std::cerr << "usage: pinband [--headless] [--frames N] [--script FILE|-] [--screenshot FILE]\n"
                 "  --headless         run without a window on the deterministic frame loop\n"
                 "  --frames N         frames to run before quitting (headless default 120; the window\n"
                 "                     runs until closed unless given)\n"
                 "  --script FILE      play a QA script (one command a line; - reads standard input)\n"
                 "  --screenshot FILE  save the window's last frame as PNG (after --frames N, or when the\n"
                 "                     window is closed)\n";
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
            o.framesGiven = true;
        } else if (a == "--screenshot" && i + 1 < argc) {
            o.screenshot = argv[++i];
        } else {
            return false;
        }
    }
    return true;
}
}  // namespace
#endif

int main(int argc, char** argv) {
#ifdef __EMSCRIPTEN__
    // The browser game: content packed with the page, settings in the browser's storage, the log on the
    // console, analytics in the browser's storage and on the console, frames driven by the browser; the
    // page reads and drives the game through window.pinband.
    (void)argc;
    (void)argv;
    Debug::AddSink(std::make_unique<WebConsoleLog>());
    Content::SetRoot("/content");
    PlayerPrefs::Install(std::make_unique<WebSettingsStore>());
    HapticsService::Install(std::make_unique<WebHaptics>());
    Kelvo::InstallSink(std::make_unique<WebAnalyticsSink>());
    GameProbe::Install(WebPageHook::Add, WebBackend::ScreenToPage);
    SceneManager::LoadScene(0);
    return WebBackend::Run();
#else
    Options options;
    if (!Parse(argc, argv, options)) {
        Usage();
        return 2;
    }
    Debug::AddSink(std::make_unique<StderrLog>());
    Debug::AddSink(std::make_unique<FileLog>(DataFolder::File("pinband.log")));
    Kelvo::InstallSink(std::make_unique<JsonLinesFileSink>(DataFolder::File("analytics.jsonl")));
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

    if (!options.headless) {
#ifdef PINBAND_HAS_WINDOW
        if (GlfwBackend::DisplayAvailable()) {
            WindowOptions window;
            window.frames = options.framesGiven ? options.frames : -1;
            window.screenshot = options.screenshot;
            // A desktop has nothing to vibrate: haptic patterns become log lines.
            auto headlessHaptics = HapticsService::Install(std::make_unique<LogHaptics>());
            SceneManager::LoadScene(0);
            int code = GlfwBackend::Run(window);
            if (code != GlfwBackend::kNoWindow) {
                Debug::FlushAll();
                return code;
            }
            HapticsService::Install(std::move(headlessHaptics));
            Debug::Log("Running headless instead.");
        } else {
            Debug::Log("No display; running headless.");
        }
#else
        Debug::Log("No window backend in this build; running headless.");
#endif
    }
    if (!options.screenshot.empty()) Debug::LogWarning("A screenshot needs the window; none is saved.");
    SceneManager::LoadScene(0);
    HeadlessBackend::StepFrames(options.frames);
    Engine::Quit();
    Debug::Log("Pinband ran " + std::to_string(options.frames) + " frames in scene \"" +
               SceneManager::GetActiveScene()->name + "\".");
    Debug::FlushAll();
    return 0;
#endif
}
