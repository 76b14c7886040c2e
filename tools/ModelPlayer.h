// A calm player, as a person plays: it sees only what the board shows (which bands are free, the colours
// of free bands and of covered bands that are not hidden, the rack), never the colour of a covered
// hidden band. Its taps, best first:
//   1. a free band that completes three of a colour on the rack;
//   2. one that sets up a three: the rest of its colour's three is free (or freed by this tap), with
//      room on the rack for it;
//   3. one after which two slots stay free; then one that leaves a single slot;
//   4. only when nothing else is left, a tap that fills the rack and loses.
// Among equals it prefers a colour with more copies in sight, then the tap that frees the most bands
// showing a colour it waits for, then the most bands, then chance. When its next tap would lose it
// undoes its last move, if the purse allows, and remembers that move as a dead end in that position so
// it tries another; it undoes again while every other move from there is spent.
#pragma once

#include <cstdint>
#include <functional>
#include <random>
#include <vector>

#include "solver/PlayModel.h"

class ModelPlayer {
  public:
    // What undo costs a player, as the game sells it: freebies first (kept from level to level), then
    // coins, the price stepping up with each bought undo within a level (the last price repeats).
    struct Purse {
        int undoFreebies = 0;
        double coins = 0;
        std::vector<float> undoPrices;

        // The price of the next undo of a level in which `bought` undos were paid in coins; 0 while a
        // freebie is left.
        double NextUndoPrice(int bought) const;
    };

    struct Game {
        bool won = false;
        int taps = 0;
        int undos = 0;
        // Undos paid with freebies, and coins spent on the others.
        int freeUndos = 0;
        double coinsSpent = 0;
    };

    // A move as it is made: the band tapped, or Undo.
    static constexpr int Undo = -1;
    using MoveObserver = std::function<void(int move)>;

    // Plays one level from start to its outcome, paying undos from the purse; `observe`, when given,
    // hears every move.
    static Game Play(const PlayModel& start, Purse& purse, std::mt19937& random,
                     const MoveObserver& observe = nullptr);

    // The band the player taps next in this position, or -1 when every tap would lose (or none is
    // left); `deadEnds` are bands already found to lose from here.
    static int Choose(const PlayModel& play, const std::vector<int>& deadEnds, std::mt19937& random);
};
