// The catalogue's win curve: for every shipped board, the share of games the model player wins and the
// share of random sensible plays that win, over several seeds. Each seed is one player going through the
// catalogue in order, one game a level, each board created as the game creates it with that seed: the
// purse starts as a new player's (the undo freebies, no coins) and each win pays what the game pays for
// it, so later levels meet the coins earlier wins brought.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tools/ModelPlayer.h"

struct LevelWins {
    std::string path;
    // Empty when every seed's board was created; else why not.
    std::string error;
    int bands = 0;
    // Share of the seeds' model games won, and of the random plays over every seed.
    double modelWinShare = 0;
    double randomWinShare = 0;
    // Undos the model made per game, and coins it spent per game.
    double undosPerGame = 0;
    double coinsPerGame = 0;
};

// What undo costs and what a win pays, as the shipped game sets them.
struct PlayerEconomy {
    ModelPlayer::Purse newPlayer;
    double coinsPerBand = 0;
    double winReward = 0;

    // Read from the content: the undo price list and the Game scene's level reward. Empty `error` when
    // both were found.
    static PlayerEconomy FromContent(std::string& error);
};

class WinCurve {
  public:
    static constexpr size_t BlockSize = 10;
    // Most of a block's levels the model player may lose.
    static constexpr double MostLostInBlock = 1.0 / 3.0;
    // How far the model's win share may fall from one block to the next.
    static constexpr double MostBlockFall = 0.15;

    struct Options {
        std::vector<uint32_t> seeds{1, 2, 3, 4, 5, 6, 7, 8};
        // Random plays per board and seed.
        int playouts = 50;
    };

    static std::vector<LevelWins> Measure(int rackSlots, const PlayerEconomy& economy,
                                          const Options& options);

    // The mean of each whole block of BlockSize levels (a short last block is left out).
    static std::vector<double> BlockMeans(const std::vector<double>& shares);
    // One line per fault of the model's curve: a block losing more than MostLostInBlock of its levels,
    // or a block whose mean falls more than MostBlockFall below the block before. Empty when it is gentle.
    static std::vector<std::string> Problems(const std::vector<double>& modelShares);
    // Both curves as a text plot, a row per level (model "M", random "r", both "#"), then the block means.
    static std::string TextPlot(const std::vector<double>& modelShares,
                                const std::vector<double>& randomShares);
};
