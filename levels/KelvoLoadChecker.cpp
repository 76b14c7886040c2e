#include "levels/KelvoLoadChecker.h"

#include "kit/DelayExtensions.h"
#include "platform/core/Scene.h"
#include "platform/core/TypeRegistry.h"
#include "platform/services/Kelvo.h"

REGISTER_COMPONENT(KelvoLoadChecker);

void KelvoLoadChecker::Start() {
    Kelvo::SubscribeOnInitFinishedEvent(&KelvoLoadChecker::LoadGame);
    SafeDelayBeforeLoad();
}

Async KelvoLoadChecker::SafeDelayBeforeLoad() {
    // Only the gate's own scene is left for the game: once the game has opened, the player may have gone
    // on to another scene (the level map) within the 4 seconds, and must stay there.
    const std::string gateScene = SceneManager::GetActiveScene()->name;
    // A failure here ends the routine; the engine logs it.
    co_await Vek::DelayExtensions::Seconds(FallbackSeconds);
    const std::string& active = SceneManager::GetActiveScene()->name;
    if (active == gateScene && active != GameSceneName) SceneManager::LoadScene(GameSceneName);
}

void KelvoLoadChecker::LoadGame(bool /*wasInit*/, bool /*consent*/) {
    SceneManager::LoadScene(GameSceneName);
}
