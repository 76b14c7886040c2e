/*
 * Brings the scene from no level to a running one, then drives it frame by frame. Start looks up
 * the catalogue, the level and the manager in turn and stops at the first that is missing, leaving
 * gameStatus as it was. Update repeats the manager lookup, so a change to currentLevel or managers
 * takes effect on the next frame.
 */
#include "levels/LevelSettings.h"

#include "levels/GameManager.h"
#include "platform/Log.h"
#include "platform/Reflection.h"
#include "platform/TypeRegistry.h"

REGISTER_COMPONENT(LevelSettings);

namespace {
const char* GameTypeName(GameType type) {
    return type == GameType::Daily ? "Daily" : "Normal";
}
}  // namespace

void ManagerType::Fields(FieldVisitor& v) {
    v("type", type);
    v("manager", manager);
}

LevelManager* LevelSettings::GetLevelManager() {
    if (!currentLevel) return nullptr;
    // Refreshed before the search, so that when no manager is found the error in Start names this
    // level's type.
    gameType = currentLevel->gameType;
    // The first entry of the right type decides, even if its manager reference is empty; a later
    // entry of the same type is not tried.
    for (const ManagerType& entry : managers)
        if (entry.type == gameType) return entry.manager.TryGet();
    return nullptr;
}

void LevelSettings::Start() {
    LevelsDataController* levels =
        GameManager::Instance ? GameManager::Instance->LevelController(false) : nullptr;
    if (!levels) {
        Debug::LogError("No GameManager with a normal level catalogue; the scene runs without a board.");
        return;
    }
    currentLevel = levels->CurrentLevel();
    if (!currentLevel) {
        Debug::LogError("No level to play; the scene runs without a board.");
        return;
    }
    LevelManager* manager = GetLevelManager();
    if (!manager) {
        Debug::LogError(std::string("No level manager for game type ") + GameTypeName(gameType) +
                        "; the scene runs without a board.");
        return;
    }
    manager->Init();
    gameStatus = GameStatus::Play;
}

void LevelSettings::Update() {
    // gameStatus is not consulted here, so the manager is ticked during Pause as well.
    if (LevelManager* manager = GetLevelManager()) manager->Tick();
}

void LevelSettings::Fields(FieldVisitor& v) {
    SceneSingleton::Fields(v);
    v("gameStatus", gameStatus);
    v("currentLevel", currentLevel);
    v("gameType", gameType);
    v("managers", managers);
}
