/*
 * Chooses the level to play and the manager that plays it, then drives that manager each frame.
 * Start takes the level from the normal catalogue, matches its game type against the configured
 * managers and initialises the match; any missing piece is logged and ends the start early. Update
 * also adds up play time, which is flushed when the application loses focus or quits.
 */
#include "levels/LevelSettings.h"

#include "levels/GameManager.h"
#include "levels/PlaySeed.h"
#include "levels/PlayerStats.h"
#include "platform/core/Log.h"
#include "platform/core/Reflection.h"
#include "platform/core/Time.h"
#include "platform/core/TypeRegistry.h"
#include "puzzle/GameStateProvider.h"

REGISTER_COMPONENT(LevelSettings);

namespace {
const char* GameTypeName(GameType type) {
    return type == GameType::Daily ? "Daily" : "Normal";
}
}  // namespace

void ManagerType::Fields(FieldVisitor& v) {
    v("type", type, GameTypes);
    v("manager", manager);
}

// Refreshes gameType from the level on every call. The first entry of that type decides, even if
// its manager is unset; null means no level or no usable manager.
LevelManager* LevelSettings::GetLevelManager() {
    if (!currentLevel) return nullptr;
    gameType = currentLevel->gameType;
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
    // Stored before the manager starts, because both GetLevelManager and the manager's Init read
    // it from here.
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
    // Begins the play's seed before Init creates the board, so the board is built under the new
    // seed.
    PlaySeed::Begin();
    manager->Init();
    // Reached only when a manager was found and initialised; the early returns leave the status as
    // it was.
    gameStatus = GameStatus::Play;
}

void LevelSettings::Update() {
    // Only frames in the Play state count, and unscaled time keeps the total independent of the
    // game's time scale. Tick below runs in every state.
    if (GameStateProvider* state = GameStateProvider::Instance.TryGet();
        state && state->CurrentGameState() == GameState::Play)
        PlayerStats::AddPlayTime(Time::unscaledDeltaTime);
    if (LevelManager* manager = GetLevelManager()) manager->Tick();
}

// Mobile systems may end a background application without a quit call, so play time is written as
// soon as focus goes.
void LevelSettings::OnApplicationFocus(bool hasFocus) {
    if (!hasFocus) PlayerStats::Flush();
}

void LevelSettings::OnApplicationQuit() {
    PlayerStats::Flush();
}

void LevelSettings::Fields(FieldVisitor& v) {
    SceneSingleton::Fields(v);
    v("gameStatus", gameStatus);
    v("currentLevel", currentLevel);
    v("gameType", gameType, GameTypes);
    v("managers", managers);
}
