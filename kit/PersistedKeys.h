// The register of every key the game keeps in the settings store, with its type and default, so no two
// features collide and nobody retypes a key. The analytics SDK keeps keys of its own in the same store.
//
// Only the level-catalogue keys and the daily date pass through PrefsManager (as sub-keys, which it turns
// into "_" + sub-key); every other key goes straight to PlayerPrefs exactly as written here.
#pragma once

#include <cstdint>
#include <string>

namespace Vek::PersistedKeys {

// Level catalogue, through PrefsManager with category Level: the sub-keys and the keys they form. A stored
// level number or index lies below LevelLimit: more levels than anyone plays, and far enough below the
// integer's end that counting on from it never overflows.
inline constexpr int32_t LevelLimit = 100000000;
// Integer: index into the level catalogue of the level to play next.
inline constexpr const char CurrentLevelSubKey[] = "CurrentLevel";
inline constexpr const char CurrentLevel[] = "_CurrentLevel";
inline constexpr int32_t CurrentLevelDefault = 0;
// Integer: level number shown to the player and sent to analytics.
inline constexpr const char ShownLevelSubKey[] = "ShownLevel";
inline constexpr const char ShownLevel[] = "_ShownLevel";
inline constexpr int32_t ShownLevelDefault = 1;
// Integer: highest catalogue index completed so far.
inline constexpr const char HighestLevelSubKey[] = "HighestLevel";
inline constexpr const char HighestLevel[] = "_HighestLevel";
inline constexpr int32_t HighestLevelDefault = -1;

// Daily button, through PrefsManager with category Date and an empty sub-key. Text: a date as two-digit
// day, full month name and four-digit year; written when the daily gift is claimed.
inline constexpr const char DailyDateSubKey[] = "";
inline constexpr const char DailyDate[] = "_";
inline constexpr const char DailyDateDefault[] = "NONE";

// Application manager. Text: player identifier made on first run.
inline constexpr const char PlayerId[] = "PLAYER_ID";
inline constexpr const char PlayerIdDefault[] = "NONE";
// Text: date and time of the first run.
inline constexpr const char InstallDate[] = "INSTALL_DATE";
inline constexpr const char InstallDateDefault[] = "NONE";

// Level assets. Float (default 0; its existence is tested too): progress status of one level asset.
inline std::string LevelStatus(const std::string& levelAssetName) {
    return "Level_" + levelAssetName;
}
// Integer (default 0): 1 once the level asset was first completed.
inline std::string LevelCompleted(const std::string& levelAssetName) {
    return "LevelCompleted_" + levelAssetName;
}
// Integer (default 0): 1 once the level asset was first unlocked.
inline std::string LevelUnlocked(const std::string& levelAssetName) {
    return "LevelUnlocked_" + levelAssetName;
}

// Haptics. Integer: feedback on (1) or off (0); missing, 1 on the iPhone platform, else 0.
inline constexpr const char Haptic[] = "haptic";

// Motion. Integer: decorative animations reduced (1) or full (0); missing, the device's preference.
inline constexpr const char ReducedMotion[] = "reduced_motion";

// Sound. Integer: sound effects on (1, the default) or off (0).
inline constexpr const char Sound[] = "sound";

// The player's record. Integers (default 0): levels won, levels lost, the current and the best run of
// wins, undos used, extra nails used. Float (default 0): seconds played.
inline constexpr const char StatsWon[] = "STATS_WON";
inline constexpr const char StatsLost[] = "STATS_LOST";
inline constexpr const char StatsStreak[] = "STATS_STREAK";
inline constexpr const char StatsBestStreak[] = "STATS_BEST_STREAK";
inline constexpr const char StatsUndos[] = "STATS_UNDOS";
inline constexpr const char StatsExtraNails[] = "STATS_EXTRA_NAILS";
inline constexpr const char StatsSecondsPlayed[] = "STATS_SECONDS_PLAYED";

// Currency. Float (default 0): soft-currency balance, never negative and finite.
inline constexpr const char Currency[] = "CURRENCY";
// Background skins. Integer (default 0): index of the skin in use.
inline constexpr const char CurrentBackground[] = "CURRENT_BACKGROUND";
// Integer (default 0): progress towards the next skin.
inline constexpr const char UnlockStatus[] = "UNLOCK_STATUS";
// Text (default: worked out from the two keys above and the levels won, then stored): the owned skins'
// names, joined by commas.
inline constexpr const char OwnedBackgrounds[] = "OWNED_BACKGROUNDS";
// Board themes. Text (default empty: only the board's own look): the owned themes' names, joined by commas.
inline constexpr const char OwnedBoardThemes[] = "OWNED_BOARD_THEMES";
// Text (default empty: the board's own look): the name of the theme in use.
inline constexpr const char CurrentBoardTheme[] = "CURRENT_BOARD_THEME";

// Upgrade buttons. Integer (default 0): level reached by the upgrade; the key is the button's id itself.
inline std::string UpgradeLevel(const std::string& upgradeId) {
    return upgradeId;
}
// Priced buttons. Integer (default 0): 1 once the priced item is unlocked.
inline std::string PowerUpUnlocked(const std::string& pricedButtonId) {
    return "POWERUP_UNLOCKED_" + pricedButtonId;
}
// Integer (default: the price list's configured number of freebies): free uses left.
inline std::string Freebies(const std::string& priceListId) {
    return priceListId + "_FREEBIE";
}

// Toggles. Integer (default: the toggle's configured default for the running platform): on (1) or off (0).
inline std::string Toggle(const std::string& toggleId) {
    return "Toggle_" + toggleId;
}

// Board rotation. Integer (default 0): completions of that board modulo four.
inline std::string Beaten(const std::string& boardObjectName) {
    return "BEATEN_" + boardObjectName;
}

// Gives the settings store layer the ranges of the numbers above that a stored value must lie in (the
// level keys and the balance); the program calls it before it opens its store.
void InstallRanges();

}  // namespace Vek::PersistedKeys
