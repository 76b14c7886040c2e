/*
 * Keeps the player's counts in PlayerPrefs and turns them into text. Play time takes a slower
 * path: AddPlayTime collects it in pendingSeconds_ and Flush adds it to the stored total. LevelWon
 * and LevelLost flush as their last step, while undos and extra nails leave the time pending. Read
 * adds both parts without writing.
 */
#include "levels/PlayerStats.h"

#include <algorithm>
#include <cmath>

#include "kit/PersistedKeys.h"
#include "platform/services/SettingsStore.h"

namespace Keys = Vek::PersistedKeys;

namespace {
void Increment(const char* key) {
    PlayerPrefs::SetInt(key, PlayerPrefs::GetInt(key, 0) + 1);
}
}  // namespace

PlayerRecord PlayerStats::Read() {
    PlayerRecord r;
    r.won = PlayerPrefs::GetInt(Keys::StatsWon, 0);
    r.lost = PlayerPrefs::GetInt(Keys::StatsLost, 0);
    r.streak = PlayerPrefs::GetInt(Keys::StatsStreak, 0);
    r.bestStreak = PlayerPrefs::GetInt(Keys::StatsBestStreak, 0);
    r.undos = PlayerPrefs::GetInt(Keys::StatsUndos, 0);
    r.extraNails = PlayerPrefs::GetInt(Keys::StatsExtraNails, 0);
    r.secondsPlayed = PlayerPrefs::GetFloat(Keys::StatsSecondsPlayed, 0.0f) + pendingSeconds_;
    return r;
}

void PlayerStats::LevelWon() {
    Increment(Keys::StatsWon);
    const int streak = PlayerPrefs::GetInt(Keys::StatsStreak, 0) + 1;
    PlayerPrefs::SetInt(Keys::StatsStreak, streak);
    // Compares the streak after this win: with a best of 4, a fifth win in a row stores 5. A loss
    // clears the streak but leaves the best.
    if (streak > PlayerPrefs::GetInt(Keys::StatsBestStreak, 0))
        PlayerPrefs::SetInt(Keys::StatsBestStreak, streak);
    Flush();
}

void PlayerStats::LevelLost() {
    Increment(Keys::StatsLost);
    PlayerPrefs::SetInt(Keys::StatsStreak, 0);
    Flush();
}

void PlayerStats::UndoUsed() {
    Increment(Keys::StatsUndos);
}

void PlayerStats::ExtraNailUsed() {
    Increment(Keys::StatsExtraNails);
}

void PlayerStats::AddPlayTime(double seconds) {
    // A NaN or infinite value would spoil every later sum, so such values are dropped, as are zero
    // and negative ones.
    if (seconds > 0 && std::isfinite(seconds)) pendingSeconds_ += seconds;
}

void PlayerStats::Flush() {
    if (pendingSeconds_ <= 0) return;
    const double total = PlayerPrefs::GetFloat(Keys::StatsSecondsPlayed, 0.0f) + pendingSeconds_;
    PlayerPrefs::SetFloat(Keys::StatsSecondsPlayed, static_cast<float>(total));
    // Cleared after the write, so the next Flush or Read does not count the same seconds twice.
    pendingSeconds_ = 0;
}

std::string PlayerStats::Summary(const PlayerRecord& r) {
    // Rounds down to whole minutes: 3725 seconds give 62, printed as 1 h 2 min, and 59 seconds
    // give 0 min.
    const long minutes = std::lround(std::floor(r.secondsPlayed / 60.0));
    const std::string time =
        minutes >= 60 ? std::to_string(minutes / 60) + " h " + std::to_string(minutes % 60) + " min"
                      : std::to_string(minutes) + " min";
    return "Levels won: " + std::to_string(r.won) + "\nLevels lost: " + std::to_string(r.lost) +
           "\nBest streak: " + std::to_string(r.bestStreak) + "\nUndos used: " + std::to_string(r.undos) +
           "\nExtra nails used: " + std::to_string(r.extraNails) + "\nTime played: " + time;
}
