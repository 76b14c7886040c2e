// The live position of the game in one read: the board's bands in authored order with the bands lying on
// them, the rack's slots with their flags, the matches waiting in their pause, and the game state. The QA
// harness's state line, the level tools' board model and the page's probe all read the game through it.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "puzzle/GameStateProvider.h"

class Elastic;
class ElasticData;

struct BoardPosition {
    struct Band {
        // The live band, for readers that measure more of it (its segments, its animator).
        Elastic* band = nullptr;
        std::string name;
        // The colour asset (null without one) and its name.
        const ElasticData* colour = nullptr;
        std::string colourName;
        bool onBoard = false;
        // On the board with nothing lying on it.
        bool playable = false;
        bool hidden = false;
        // Indices of the board's bands lying on this one (empty for a band off the board).
        std::vector<int> coveredBy;
    };
    struct Slot {
        // Index in bands of the band whose copy hangs here; -1 when empty or not one of the board's.
        int band = -1;
        // The colour of the copy on the slot's nail; null when the slot is empty.
        const ElasticData* colour = nullptr;
        std::string colourName;
        bool occupied = false;
        // Its copy is playing the match animation.
        bool clearing = false;
        // Its copy belongs to a match in its pause.
        bool claimed = false;
    };
    struct Match {
        std::string colourName;
        // Bands of the match still alive.
        int bands = 0;
    };

    // Empty without a board controller in the scene.
    std::vector<Band> bands;
    // Rack order; empty without a rack (or before it built its slots).
    std::vector<Slot> rack;
    // Oldest first.
    std::vector<Match> pendingMatches;
    // Bands the rack has counted as cleared.
    int cleared = 0;
    // Absent without a state provider.
    std::optional<GameState> state;

    // Reads the position of the live game scene now. Without readCovers the bands' probes are not asked
    // (playable stays false, coveredBy empty): for readers of the rack and of where the bands are only.
    static BoardPosition Capture(bool readCovers = true);
    // Index of the band of that name, or -1.
    int BandIndex(const std::string& name) const;
};
