// Writes level board templates. From a seed and a difficulty it lays nails on a square grid, stretches
// bands over two to four nails each, one band per height layer, and colours them in threes along the order
// top band first, so that taking the bands in that order wins with room to spare on the rack: every board
// is winnable by construction. The template carries the board controller, the preparation with its
// hidden-band shares, the colour groups for recolouring and the rotator on its root.
//
// Layout (world units, camera on +Z looking down -Z, portrait 9:19.5 at orthographic size 10): the board's
// turning part sits at (0, BoardCentreY), nails stay within NailExtent of it on both axes so every quarter
// turn fits the screen's width, band layer i (1 = bottom) lies at z = i × LayerStep.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "boardprep/LevelDifficulty.h"
#include "tools/ObjectDocument.h"

// What to generate.
struct BoardSettings {
    uint64_t seed = 1;
    LevelDifficulty difficulty = LevelDifficulty::Easy;
    // Number of bands: a multiple of 3, from 3 to BoardGenerator::MaxBands.
    int bands = 9;
    // Name of the board's root object (also the rotator's stored key); letters, digits and '_'.
    std::string name = "Level";
    // Nails per side of the grid (3 to 8); 0 picks by band count.
    int grid = 0;
    // Number of colours (1 to bands / 3, at most the palette's size); 0 picks by band count.
    int colours = 0;
    // Whether the board hides a share of its covered bands (by difficulty) when created.
    bool hidden = false;
    // Slots of the holder rack the board is made for (3 to 12).
    int rackSize = 7;
    // Most unmatched copies on the rack along the winning order (2 to rackSize - 1); 0 picks by difficulty.
    int maxPending = 0;
    // Whether every creation of the board draws new colours for its colour groups.
    bool randomColours = true;
    // Resource paths of the colours to draw from ("Colors/Red", ...), in palette order.
    std::vector<std::string> palette;
};

// A generated board and what it is made of.
struct GeneratedBoard {
    OrderedJson document;
    // The document as it is written to the template file.
    std::string text;
    int grid = 0;
    int colours = 0;
    // Most unmatched copies on the rack along the winning order.
    int peakPending = 0;
    // Bands that nothing lies on when the board starts.
    int startPlayable = 0;
    // Band names in the winning order (top band first).
    std::vector<std::string> takingOrder;
    // Bands per colour resource path.
    std::map<std::string, int> colourCounts;
};

class BoardGenerator {
  public:
    static constexpr float BoardCentreY = 1.5f;
    static constexpr float NailExtent = 3.6f;
    static constexpr float LayerStep = 0.25f;
    static constexpr int MaxBands = 90;
    // Thickness of a band (tube) at playable size, and the sizes a band switches between.
    static constexpr float TubeRadius = 0.08f;
    static constexpr float PlayableSize = 1.0f;
    static constexpr float NotPlayableSize = 0.65f;

    // Why the settings cannot make a board, or empty when they can.
    static std::string Check(const BoardSettings& settings);
    // The board for the settings (which must pass Check); the same settings give the same board.
    static GeneratedBoard Generate(const BoardSettings& settings);

    // The band template: one band of the given colour over two nails of its own.
    static OrderedJson BandTemplate(const std::string& colourPath);
    // The board nail template, with a pin tall enough for `bands` layers.
    static OrderedJson NailTemplate(int bands = 3);

    // The picks for settings left at 0.
    static int DefaultGrid(int bands);
    static int DefaultColours(int bands, int paletteSize);
    static int DefaultMaxPending(LevelDifficulty difficulty, int rackSize);
};
