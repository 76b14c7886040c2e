// The metrics of every shipped board, each created as the game creates it (seeded, a fresh settings
// store so no board is turned by earlier wins), in level order.
#pragma once

#include <string>
#include <vector>

#include "tools/BoardMetrics.h"

struct LevelMetrics {
    std::string path;
    // Empty when the board was created and measured; else why not.
    std::string error;
    BoardMetrics metrics;
};

class CatalogueMetrics {
  public:
    static std::vector<LevelMetrics> Measure(int rackSlots, uint32_t seed,
                                             const BoardMetrics::Options& options);
    // The difficulty figures in level order (0 for a board that could not be measured).
    static std::vector<double> Difficulties(const std::vector<LevelMetrics>& levels);
};
