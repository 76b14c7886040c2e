/*
 * Configure reads the options, InstallServices claims the data folder and then opens the log,
 * analytics and settings, and Run plays in a window or falls back to headless frames. The window
 * path of Run uses dataLock_, so InstallServices must have succeeded first. The lock object is a
 * member and lives as long as the target.
 */
#include "platform/backend/glfw/DesktopTarget.h"

#include <iostream>

#include "platform/audio/AudioService.h"
#include "platform/backend/desktop/DataFolder.h"
#include "platform/backend/desktop/DataFolderLock.h"
#include "platform/backend/desktop/SystemdNotifications.h"
#include "platform/backend/glfw/GlfwBackend.h"
#include "platform/backend/openal/OpenAlAudio.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/services/HapticsService.h"
#include "platform/services/Kelvo.h"
#include "platform/services/NotificationService.h"
#include "platform/services/SettingsStore.h"

std::unique_ptr<Target> ProgramTarget() {
    return std::make_unique<DesktopTarget>();
}

void DesktopTarget::PrintUsage() const {
    std::cerr << "usage: pinband [--headless] [--frames N] [--seed N] [--script FILE|-] [--screenshot FILE]\n"
                 "               [--log info|warning]\n"
                 "  --headless         run without a window on the deterministic frame loop\n"
                 "  --frames N         frames to run before quitting (headless default 120; the window\n"
                 "                     runs until closed unless given)\n"
                 "  --seed N           seed the random source, so runs with the same seed deal alike\n"
                 "  --script FILE      play a QA script (one command a line; - reads standard input)\n"
                 "  --screenshot FILE  save the window's last frame as PNG (after --frames N, or when the\n"
                 "                     window is closed)\n"
                 "  --log LEVEL        info also keeps information lines (default warning; or PINBAND_LOG)\n";
}

bool DesktopTarget::Configure(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        const std::string option = argv[i];
        if (option == "--headless") {
            headless_ = true;
        } else if (option == "--screenshot" && i + 1 < argc) {
            // Takes the next argument as the file name and steps over it; a trailing --screenshot
            // without one goes to TakeOption instead.
            screenshot_ = argv[++i];
        } else if (!TakeOption(argc, argv, i)) {
            PrintUsage();
            return false;
        }
    }
    return true;
}

bool DesktopTarget::InstallServices() {
    // Standard error is attached before the claim, so its outcome can be reported even when the
    // log file must stay untouched.
    Debug::AddSink(std::make_unique<StderrLog>());
    SetUpLog();
    dataLock_ = std::make_unique<DataFolderLock>(DataFolder::Path());
    switch (dataLock_->Outcome()) {
        case DataFolderLock::Claim::Owned:
            break;
        case DataFolderLock::Claim::Taken: {
            // Nothing of the folder is touched, not even the log file, which the owner is writing.
            const bool shown = dataLock_->AskOwnerToShow();
            Debug::LogError(dataLock_->Describe() + (shown ? " Its window is brought forward instead."
                                                           : " Quit it before starting another."));
            Debug::FlushAll();
            return false;
        }
        // A lock that cannot be had is only a warning: startup goes on and opens the folder's
        // files as it does for an owner.
        case DataFolderLock::Claim::Unavailable:
            Debug::LogWarning(dataLock_->Describe());
            break;
    }
    Debug::AddSink(std::make_unique<FileLog>(DataFolder::File("pinband.log")));
    Kelvo::InstallSink(std::make_unique<JsonLinesFileSink>(DataFolder::File("analytics.jsonl")));
    PlayerPrefs::Install(SettingsStores::OpenDefault());
    return true;
}

int DesktopTarget::Run() {
    if (!headless_) {
        if (GlfwBackend::DisplayAvailable()) {
            WindowOptions window;
            // A value of -1 runs the window until it is closed; frames_ counts only when --frames
            // was given, since its headless default would otherwise end the window early. With
            // --frames 300 the backend runs up to 300 fixed steps.
            window.frames = framesGiven_ ? frames_ : -1;
            window.screenshot = screenshot_;
            // A second start of the game on this folder asks for this window instead of playing.
            if (dataLock_->ListenForShowRequests())
                window.showRequested = [lock = dataLock_.get()] { return lock->ShowRequested(); };
            // A desktop has nothing to vibrate: haptic patterns become log lines.
            auto headlessHaptics = HapticsService::Install(std::make_unique<LogHaptics>());
            // Reminders go to the desktop session's scheduler, so they fire after the game has quit.
            auto headlessNotifications =
                NotificationService::Install(std::make_unique<SystemdNotifications>());
            // Stays null when no audio output opens, which leaves the installed audio in place and
            // gives the fallback nothing to restore.
            std::unique_ptr<AudioService> headlessAudio;
            if (auto audio = OpenAlAudio::Open()) headlessAudio = AudioService::Install(std::move(audio));
            SceneManager::LoadScene(0);
            const int code = GlfwBackend::Run(window);
            // Any other code comes from a finished window run, including 1 for a screenshot that
            // was not saved, and is returned as it is; only kNoWindow goes on to the headless run.
            if (code != GlfwBackend::kNoWindow) {
                // The output closes before the scene's players go at exit.
                AudioService::Install(std::make_unique<RecordingAudio>());
                Debug::FlushAll();
                return code;
            }
            // Each Install above returned the service it replaced; those go back so the headless
            // run has the ones it started with.
            HapticsService::Install(std::move(headlessHaptics));
            NotificationService::Install(std::move(headlessNotifications));
            if (headlessAudio) AudioService::Install(std::move(headlessAudio));
            Debug::Log("Running headless instead.");
        } else {
            Debug::Log("No display; running headless.");
        }
    }
    // Reached with --headless, without a display or after the window failed to open.
    if (!screenshot_.empty()) Debug::LogWarning("A screenshot needs the window; none is saved.");
    return HeadlessTarget::Run();
}
