// The player's own record, kept in the settings store: levels won and lost, the best run of wins, undos
// and extra nails used, and time played. Each count is written at once; play time is gathered in memory
// and written at every level end, on losing focus and on quitting (a write per frame would wear the store).
#pragma once

#include <string>

struct PlayerRecord {
    int won = 0;
    int lost = 0;
    int streak = 0;
    int bestStreak = 0;
    int undos = 0;
    int extraNails = 0;
    double secondsPlayed = 0;
};

class PlayerStats {
  public:
    // The stored record, with the play time not yet written.
    static PlayerRecord Read();

    static void LevelWon();
    static void LevelLost();
    static void UndoUsed();
    static void ExtraNailUsed();
    // Adds time played; written by Flush.
    static void AddPlayTime(double seconds);
    // Writes the play time gathered so far.
    static void Flush();
    // Forgets the play time not yet written (a fresh engine in tests).
    static void Reset() { pendingSeconds_ = 0; }

    // The record as the stats panel shows it, one line each.
    static std::string Summary(const PlayerRecord& record);

  private:
    static inline double pendingSeconds_ = 0;
};
