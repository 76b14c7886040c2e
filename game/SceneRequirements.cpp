/*
 * Registers two scene rules with the content loader, each pairing a scene name with the component
 * type that scene must contain.
 */
#include "game/SceneRequirements.h"

#include "levels/GameManager.h"
#include "levels/KelvoLoadChecker.h"
#include "levels/LevelSettings.h"
#include "platform/content/Content.h"

namespace {
constexpr const char* StartScene = "Start";
}  // namespace

void SceneRequirements::Install() {
    Content::RequireInScene(StartScene, typeid(GameManager));
    Content::RequireInScene(KelvoLoadChecker::GameSceneName, typeid(LevelSettings));
}
