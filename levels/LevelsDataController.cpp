/*
 * Keeps the player's place in a list of levels and reports each play to analytics. CurrentLevel
 * turns the stored or forced index into a level asset. StartEvent, FailEvent, ContinueEvent and
 * UndoEvent only report, while CompleteEvent reports and then moves the position through
 * IncreaseGameLevelIndex. That order matters: the reports carry the shown number, which the
 * advance raises. Wins, losses and undos are also passed on to PlayerStats.
 */
#include "levels/LevelsDataController.h"

#include "kit/PrefsManager.h"
#include "levels/PlaySeed.h"
#include "levels/PlayerStats.h"
#include "platform/core/Log.h"
#include "platform/core/Reflection.h"
#include "platform/core/Scene.h"
#include "platform/core/TypeRegistry.h"
#include "platform/services/Kelvo.h"

REGISTER_COMPONENT(LevelsDataController);

namespace {
// A new player starts at index 0, shown as level 1. The highest index starts at -1 so that
// completing index 0 already counts as a new highest.
constexpr int32_t LevelIndexDefault = 0;
constexpr int32_t ShownLevelIndexDefault = 1;
constexpr int32_t HighestLevelIndexDefault = -1;
}  // namespace

int32_t LevelsDataController::GetStored(DataType type, int32_t def) const {
    return Vek::PrefsManager::GetInt(Category, DataTypeName(type), def);
}

void LevelsDataController::SetStored(DataType type, int32_t value) {
    Vek::PrefsManager::SetInt(Category, DataTypeName(type), value);
}

// The sign is tested before the cast, so the comparison with size() is between unsigned values. An
// empty catalogue accepts no index.
bool LevelsDataController::InCatalogue(int32_t index) const {
    return index >= 0 && static_cast<size_t>(index) < gameLevels.size();
}

// Compares asset pointers and stops at the first match, so a level listed at indexes 2 and 5 gives
// 3. Places count from 1, which leaves 0 free to mean not found.
int32_t LevelsDataController::FirstNumberOf(const GameLevelData* level) const {
    if (!level) return 0;
    for (size_t i = 0; i < gameLevels.size(); ++i)
        if (gameLevels[i].TryGet() == level) return static_cast<int32_t>(i) + 1;
    return 0;
}

int32_t LevelsDataController::LevelIndex() const {
    return GetStored(DataType::CurrentLevel, LevelIndexDefault);
}

int32_t LevelsDataController::HighestLevelIndex() const {
    return GetStored(DataType::HighestLevel, HighestLevelIndexDefault);
}

int32_t LevelsDataController::ShownLevelIndex() const {
    return GetStored(DataType::ShownLevel, ShownLevelIndexDefault);
}

GameLevelData* LevelsDataController::CurrentLevel() {
    int32_t index = forceLevelIndex ? desiredLevelIndex : LevelIndex();
    if (!InCatalogue(index)) {
        // A catalogue shortened under a stored position, or a forced index past its end.
        if (!InCatalogue(restartOnLevel)) {
            Debug::LogError("Level index " + std::to_string(index) + " and restartOnLevel " +
                            std::to_string(restartOnLevel) + " are both outside the catalogue of " +
                            std::to_string(gameLevels.size()) + " levels; there is no level to play.");
            return nullptr;
        }
        Debug::LogWarning("Level index " + std::to_string(index) + " is outside the catalogue of " +
                          std::to_string(gameLevels.size()) + " levels; playing restartOnLevel " +
                          std::to_string(restartOnLevel) + " instead.");
        index = restartOnLevel;
        // Stored, so the next advance continues from the level actually played.
        if (!forceLevelIndex) SetCurrentLevelIndex(index);
    }
    // An index inside the catalogue can still hold an empty reference. That case returns null with
    // an error and does not fall back to restartOnLevel.
    GameLevelData* level = gameLevels[static_cast<size_t>(index)].TryGet();
    if (!level) Debug::LogError("The catalogue has no level asset at index " + std::to_string(index) + ".");
    return level;
}

void LevelsDataController::SetCurrentLevelIndex(int32_t currentLevel) {
    SetStored(DataType::CurrentLevel, currentLevel);
}

void LevelsDataController::SetHighestLevelIndex(int32_t highestLevel) {
    SetStored(DataType::HighestLevel, highestLevel);
}

void LevelsDataController::SetShownLevelIndex(int32_t shownLevel) {
    SetStored(DataType::ShownLevel, shownLevel);
}

void LevelsDataController::IncreaseGameLevelIndex() {
    const auto length = static_cast<int32_t>(gameLevels.size());
    // Forced play holds the working copy at the last level: desiredLevelIndex 12 in a catalogue of
    // 10 gives 9. Returning here leaves the stored index, highest index and shown number
    // untouched.
    if (forceLevelIndex) {
        currentGameLevelIndex = desiredLevelIndex < length ? desiredLevelIndex : length - 1;
        return;
    }
    currentGameLevelIndex = LevelIndex();
    // Runs before the step, while the working copy still holds the index just completed. The
    // comparison keeps the highest index from dropping when earlier levels are played again after
    // a wrap.
    if (currentGameLevelIndex > HighestLevelIndex()) SetHighestLevelIndex(currentGameLevelIndex);
    currentGameLevelIndex = currentGameLevelIndex + 1;
    // With 10 levels and restartOnLevel 3, completing index 9 gives 10, which wraps to 3. The
    // shown number is stored separately and does not wrap, so it goes on growing past the
    // catalogue's size.
    if (currentGameLevelIndex >= length) currentGameLevelIndex = restartOnLevel;
    SetCurrentLevelIndex(currentGameLevelIndex);
    SetShownLevelIndex(ShownLevelIndex() + 1);
}

// Reads the seed of the play begun last, so PlaySeed::Begin must already have run for this play;
// otherwise the report carries an earlier seed, or 0.
void LevelsDataController::StartEvent() {
    const std::string shown = std::to_string(ShownLevelIndex());
    Kelvo::OnGameStarted(shown, {{"seed", PlaySeed::Current()}});
    Debug::Log("Start Level: " + shown);
}

void LevelsDataController::CompleteEvent(bool skipped) {
    const std::string shown = std::to_string(ShownLevelIndex());
    // Marked, so a difficulty curve read from the reports can leave skipped levels out.
    Kelvo::OnGameFinished(true, 0.0f, shown, skipped ? Json{{"skipped", true}} : Json::object());
    // A skip neither lengthens nor resets the streak, and play time still pending is not flushed
    // here.
    if (!skipped) PlayerStats::LevelWon();
    Debug::Log("Complete Level: " + shown);
    IncreaseGameLevelIndex();
}

void LevelsDataController::FailEvent() {
    const std::string shown = std::to_string(ShownLevelIndex());
    Kelvo::OnGameFinished(false, 0.0f, shown);
    PlayerStats::LevelLost();
    Debug::Log("Fail Level: " + shown);
}

// The number is part of the event name, as in Continue_Level_12, so each shown level gets its own
// event. A loss already counted by FailEvent is not taken back.
void LevelsDataController::ContinueEvent() {
    const std::string eventName = "Continue_Level_" + std::to_string(ShownLevelIndex());
    Kelvo::TrackCustomEvent(eventName);
    Debug::Log(eventName);
}

void LevelsDataController::UndoEvent() {
    const std::string eventName = "Undo_Level_" + std::to_string(ShownLevelIndex());
    Kelvo::TrackCustomEvent(eventName);
    PlayerStats::UndoUsed();
    Debug::Log(eventName);
}

void LevelsDataController::Reload() {
    SceneManager::LoadScene(SceneManager::GetActiveScene()->buildIndex);
}

void LevelsDataController::FullReset() {
    currentGameLevelIndex = 0;
    Reload();
}

// The shown number and the seed are read after the wait, so the report holds their values at that
// moment.
Routine LevelsDataController::WaitForFrameToStart() {
    co_await WaitForSeconds{0.25f};
    StartEvent();
}

void LevelsDataController::Fields(FieldVisitor& v) {
    Behaviour::Fields(v);
    v("gameLevels", gameLevels);
    v("loadOnAwake", loadOnAwake);
    v("startGameLevelOnLoad", startGameLevelOnLoad);
    v("restartOnLevel", restartOnLevel);
    v("levelParent", levelParent);
    v("forceLevelIndex", forceLevelIndex);
    v("desiredLevelIndex", desiredLevelIndex);
    v("useVideoRecordGameLevel", useVideoRecordGameLevel);
    v("videoRecordGameLevel", videoRecordGameLevel);
    v("Category", Category);
    v("currentGameLevelIndex", currentGameLevelIndex);
}
