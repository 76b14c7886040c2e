#include "platform/backend/web/WebTarget.h"

#include <emscripten.h>

#include "platform/audio/AudioService.h"
#include "platform/backend/openal/OpenAlAudio.h"
#include "platform/backend/web/FetchWebService.h"
#include "platform/backend/web/WebAnalyticsSink.h"
#include "platform/backend/web/WebBackend.h"
#include "platform/backend/web/WebBattery.h"
#include "platform/backend/web/WebConsoleLog.h"
#include "platform/backend/web/WebHaptics.h"
#include "platform/backend/web/WebMotionPreference.h"
#include "platform/backend/web/WebNotifications.h"
#include "platform/backend/web/WebPageHook.h"
#include "platform/backend/web/WebSettingsStore.h"
#include "platform/content/Content.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/services/BatteryService.h"
#include "platform/services/HapticsService.h"
#include "platform/services/Kelvo.h"
#include "platform/services/MotionPreference.h"
#include "platform/services/NotificationService.h"
#include "platform/services/SettingsStore.h"
#include "platform/services/WebRequest.h"

namespace {
// The page's ?log= parameter: 1 for info, 0 for warning or none, -1 for anything else. Outside a page
// (node) there is no address, so none.
// clang-format off
EM_JS(int, pinband_page_log_info, (), {
    if (typeof location === "undefined") return 0;
    var asked = new URLSearchParams(location.search).get("log");
    if (asked === null || asked === "warning") return 0;
    return asked === "info" ? 1 : -1;
});
// clang-format on
}  // namespace

std::unique_ptr<Target> ProgramTarget() {
    return std::make_unique<WebTarget>();
}

bool WebTarget::Configure(int, char**) {
    return true;
}

bool WebTarget::InstallServices() {
    Debug::AddSink(std::make_unique<WebConsoleLog>());
    // As in the other targets, information lines only when the page's address asks (?log=info).
    const int asked = pinband_page_log_info();
    Debug::KeepInfo(asked == 1);
    if (asked < 0) Debug::LogWarning("The page's log parameter names no log level (info or warning).");
    Content::SetRoot("/content");
    PlayerPrefs::Install(std::make_unique<WebSettingsStore>());
    HapticsService::Install(std::make_unique<WebHaptics>());
    // The page's audio context starts on the first touch, click or key.
    OpenAlAudio* output = nullptr;
    if (auto audio = OpenAlAudio::Open()) {
        output = audio.get();
        AudioService::Install(std::move(audio));
    }
    // Decorative motion follows the page's prefers-reduced-motion until the player chooses.
    MotionPreference::Install(WebMotionPreference::Reduced);
    WebPageHook::Add("audio", [output](const Json&) {
        return Json{{"state", OpenAlAudio::PageAudioState()}, {"started", output ? output->Started() : 0}};
    });
    WebService::Install(std::make_unique<FetchWebService>());
    NotificationService::Install(std::make_unique<WebNotifications>());
    BatteryService::Install(std::make_unique<WebBattery>());
    Kelvo::InstallSink(std::make_unique<WebAnalyticsSink>());
    return true;
}

DriverChannel WebTarget::Driver() const {
    return {WebPageHook::Add, WebBackend::ScreenToPage};
}

int WebTarget::Run() {
    SceneManager::LoadScene(0);
    return WebBackend::Run();
}
