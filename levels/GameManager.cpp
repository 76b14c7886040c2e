/*
 * Holds the player's identity and gives the rest of the game its level catalogues and progression
 * region. Awake claims the single instance, joins the save registry and connects the puzzle code's
 * report hooks; Start then creates an identity if none was loaded and counts the days since
 * install. The default identifier marks a first run, so loading has to happen before Start.
 */
#include "levels/GameManager.h"

#include <cstdlib>

#include "kit/PersistedKeys.h"
#include "kit/SaveManager.h"
#include "levels/InvariantDate.h"
#include "levels/PlayerStats.h"
#include "platform/core/Application.h"
#include "platform/core/Clock.h"
#include "platform/core/Errors.h"
#include "platform/core/Random.h"
#include "platform/core/Reflection.h"
#include "platform/core/TypeRegistry.h"
#include "platform/services/SettingsStore.h"
#include "puzzle/MoreNailsPowerup.h"
#include "puzzle/UndoController.h"

REGISTER_COMPONENT(GameManager);

namespace Keys = Vek::PersistedKeys;

namespace {
constexpr int TargetFrameRate = 60;
constexpr int IdentifierLength = 8;
constexpr int64_t MillisecondsPerDay = 24LL * 60 * 60 * 1000;
}  // namespace

LevelsDataController* GameManager::LevelController(bool isDaily) const {
    return isDaily ? dailyLevelsController.TryGet() : normalLevelsController.TryGet();
}

std::string GameManager::RandomIdentifier(int numberOfCharacters) {
    std::string id;
    // Relies on the draw excluding its upper bound: with 62 characters the valid indexes are 0 to
    // 61.
    for (int i = 0; i < numberOfCharacters; ++i)
        id += characters[static_cast<size_t>(Random::Range(0, static_cast<int>(characters.size())))];
    return id;
}

int GameManager::DaysAfterInstall() const {
    // Written and read back, so both sides are whole seconds read with the same rules.
    const std::string nowText = InvariantDate::FullDateLongTime(DeviceClock::Current().UtcNow());
    const std::optional<CalendarTime> now = InvariantDate::Parse(nowText);
    const std::optional<CalendarTime> installed = InvariantDate::Parse(installDate);
    if (!now) throw FormatError("The current date \"" + nowText + "\" could not be read back as a date.");
    if (!installed)
        throw FormatError("The install date \"" + installDate +
                          "\" is not a date; the days since install are unknown.");
    const int64_t difference = now->ToUnixMilliseconds() - installed->ToUnixMilliseconds();
    // The division drops part days before the sign is removed: 47 hours give 1, and a clock set 30
    // hours before the install date also gives 1.
    return static_cast<int>(std::llabs(difference / MillisecondsPerDay));
}

void GameManager::SaveState() {
    PlayerPrefs::SetString(Keys::PlayerId, playerId);
    PlayerPrefs::SetString(Keys::InstallDate, installDate);
}

void GameManager::LoadState() {
    playerId = PlayerPrefs::GetString(Keys::PlayerId, Keys::PlayerIdDefault);
    installDate = PlayerPrefs::GetString(Keys::InstallDate, Keys::InstallDateDefault);
}

// Clears the store only; the loaded fields keep their values, and a later SaveState writes them
// again.
void GameManager::DeleteSave() {
    PlayerPrefs::DeleteKey(Keys::PlayerId);
    PlayerPrefs::DeleteKey(Keys::InstallDate);
}

RegionProgressSettings GameManager::CurrentProgressionSettings() const {
    // Without a table or a normal catalogue the result is the same fresh record as for a player
    // before the first region.
    if (!progressionSettings || !normalLevelsController) return {};
    return progressionSettings->RegionFor(normalLevelsController->ShownLevelIndex());
}

void GameManager::Awake() {
    PersistentSingleton::Awake();
    // A duplicate must stop here, or it would join the save registry and replace the hooks below.
    if (IsRemovedDuplicate()) return;
    Vek::SaveManager::Add(this);
    Application::targetFrameRate = TargetFrameRate;
    Application::sleepTimeout = SleepTimeout::NeverSleep;
    // The hook finds the manager at call time instead of capturing this one, so an undo with no
    // manager present is simply not reported.
    UndoController::reportUndo = [] {
        if (!GameManager::Instance) return;
        if (LevelsDataController* levels = GameManager::Instance->LevelController(false)) levels->UndoEvent();
    };
    MoreNailsPowerup::reportUse = PlayerStats::ExtraNailUsed;
}

void GameManager::Start() {
    // Tests the identifier alone. If a stored identity were not loaded by now, a returning player
    // would look new and have both values overwritten.
    if (playerId == Keys::PlayerIdDefault) {
        // Eight random characters, an underscore and the universal date to the minute, so two
        // identifiers can clash only if made in the same minute with the same eight characters.
        playerId = RandomIdentifier(IdentifierLength) + "_" +
                   InvariantDate::FullDateShortTime(DeviceClock::Current().UtcNow());
        installDate = InvariantDate::FullDateLongTime(DeviceClock::Current().UtcNow());
        SaveState();
    }
    // An unreadable install date costs only the day count; the exception is reported and start-up
    // goes on.
    try {
        daysFromInstall = DaysAfterInstall();
    } catch (const std::exception& e) {
        Engine::ReportException(e);
    }
}

void GameManager::Fields(FieldVisitor& v) {
    PersistentSingleton::Fields(v);
    v("playerId", playerId);
    v("installDate", installDate);
    v("daysFromInstall", daysFromInstall);
    v("progressionSettings", progressionSettings);
    v("normalLevelsController", normalLevelsController);
    v("dailyLevelsController", dailyLevelsController);
}
