// Boards of long bands made in code at sizes no shipped board has: one band per height layer, each band a
// path of unit segments in four straight legs, spread over a square that grows with the band count so that
// every size is about as crowded as the shipped boards (each board point lies under about two segments).
// The cover benchmarks and tests use them.
//
//   std::unique_ptr<BoardBuilder> board = StackedBoard::Build(1000, 16, 1);
//   HeadlessPlay::StepFrames(1);  // the first frame judges every band
#pragma once

#include <cstdint>
#include <memory>

#include "sim/BoardBuilder.h"

class StackedBoard {
  public:
    // Height between two band layers, as the shipped boards stack them.
    static constexpr float LayerStep = 0.25f;

    // A woken board (BoardBuilder::Build done, first frame not run) of `bands` bands of
    // `segmentsPerBand` segments (a multiple of 4), with an undo controller and a rack of 7 nails; the
    // same seed gives the same board.
    static std::unique_ptr<BoardBuilder> Build(int bands, int segmentsPerBand, uint32_t seed);
    // Side of the square the bands of such a board lie in.
    static float Side(int bands, int segmentsPerBand);
};
