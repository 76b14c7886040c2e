/*
 * Turns the command line into a few fields, sets up the log from them and plays scene 0 for a
 * fixed number of engine steps. Configure has to come before InstallServices and Run, because
 * SetUpLog reads logInfo_ and Run reads frames_. An option that is unknown, lacks its value or
 * fails to parse makes Configure print the usage and return false. The seed is not stored: it goes
 * to Random while the options are still being read.
 */
#include "platform/backend/headless/HeadlessTarget.h"

#include <cstdint>
#include <cstdlib>
#include <iostream>
#include <limits>

#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"

bool HeadlessTarget::TakeOption(int argc, char** argv, int& i) {
    const std::string option = argv[i];
    if (option == "--script" && i + 1 < argc) {
        script_ = argv[++i];
        return true;
    }
    if (option == "--log" && i + 1 < argc) {
        bool keep = false;
        if (!Debug::ParseLevel(argv[++i], keep)) return false;
        logInfo_ = keep;
        return true;
    }
    if (option == "--frames" && i + 1 < argc) {
        char* end = nullptr;
        const long n = std::strtol(argv[++i], &end, 10);
        if (*end != '\0' || n < 0 || n > std::numeric_limits<int>::max()) return false;
        frames_ = static_cast<int>(n);
        framesGiven_ = true;
        return true;
    }
    if (option == "--seed" && i + 1 < argc) {
        char* end = nullptr;
        const char* value = argv[++i];
        const unsigned long long seed = std::strtoull(value, &end, 10);
        // strtoull accepts a minus sign and wraps the number round, so "-1" is refused by its
        // first character; end == value catches text without digits, such as an empty value.
        if (*value == '-' || *end != '\0' || end == value || seed > std::numeric_limits<uint32_t>::max())
            return false;
        // Seeded before anything draws: a run with the same seed deals its levels alike.
        Random::InitState(static_cast<uint32_t>(seed));
        return true;
    }
    return false;
}

void HeadlessTarget::PrintUsage() const {
    std::cerr << "usage: pinband [--frames N] [--seed N] [--script FILE|-] [--log info|warning]\n"
                 "  --frames N         frames to run before quitting (default 120)\n"
                 "  --seed N           seed the random source, so runs with the same seed deal alike\n"
                 "  --script FILE      play a QA script (one command a line; - reads standard input)\n"
                 "  --log LEVEL        info also keeps information lines (default warning; or PINBAND_LOG)\n";
}

void HeadlessTarget::SetUpLog() const {
    bool keep = false;
    const char* asked = std::getenv("PINBAND_LOG");
    const bool understood = !asked || !*asked || Debug::ParseLevel(asked, keep);
    // logInfo_ stays -1 until --log sets it to 0 or 1, so with --log warning the 0 beats
    // PINBAND_LOG=info.
    Debug::KeepInfo(logInfo_ >= 0 ? logInfo_ == 1 : keep);
    if (!understood && logInfo_ < 0)
        Debug::LogWarning(std::string("PINBAND_LOG names no log level (info or warning): ") + asked);
}

bool HeadlessTarget::Configure(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        if (!TakeOption(argc, argv, i)) {
            PrintUsage();
            return false;
        }
    }
    return true;
}

bool HeadlessTarget::InstallServices() {
    // The sink goes in first so that a warning from SetUpLog has somewhere to go.
    Debug::AddSink(std::make_unique<StderrLog>());
    SetUpLog();
    return true;
}

int HeadlessTarget::Run() {
    SceneManager::LoadScene(0);
    HeadlessBackend::StepFrames(frames_);
    Engine::Quit();
    Debug::Log("Pinband ran " + std::to_string(frames_) + " frames in scene \"" +
               SceneManager::GetActiveScene()->name + "\".");
    // No further frame follows, so lines still held are written out here.
    Debug::FlushAll();
    return 0;
}
