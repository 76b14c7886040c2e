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
    // A failure here ends the routine; the engine logs it.
    co_await Vek::DelayExtensions::Seconds(FallbackSeconds);
    if (SceneManager::GetActiveScene()->name != GameSceneName) SceneManager::LoadScene(GameSceneName);
}

void KelvoLoadChecker::LoadGame(bool /*wasInit*/, bool /*consent*/) {
    SceneManager::LoadScene(GameSceneName);
}
