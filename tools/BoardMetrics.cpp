/*
 * Turns a start position into figures for how hard it plays. Measure counts the bands still on the
 * board, follows the cover relation for the stacking depth, runs the solver once and then repeats
 * Playout from the same start. The playouts share one random generator, so a seed fixes the whole
 * series, and each play depends on the draws made before it.
 */
#include "tools/BoardMetrics.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace {

// Longest chain of bands lying one on the next, over the bands on the board.
int Layers(const PlayModel& start) {
    const BoardModel& board = start.Board();
    const size_t n = board.bands.size();
    std::vector<int> depth(n, 0);
    // Depth of a band: 1 + the deepest band lying on it. The cover relation of a winnable board has no
    // ring, and a ring is cut where it closes (a band met again on the way counts 1).
    std::vector<char> visiting(n, 0);
    std::function<int(int)> depthOf = [&](int b) {
        // Finished depths are at least 1, so 0 can stand for "not worked out yet".
        if (depth[b]) return depth[b];
        if (visiting[b]) return 1;
        visiting[b] = 1;
        int deepest = 0;
        for (int top : board.bands[b].coveredBy)
            if (start.OnBoard(top)) deepest = std::max(deepest, depthOf(top));
        visiting[b] = 0;
        return depth[b] = deepest + 1;
    };
    int layers = 0;
    for (size_t b = 0; b < n; ++b)
        if (start.OnBoard(static_cast<int>(b))) layers = std::max(layers, depthOf(static_cast<int>(b)));
    return layers;
}

}  // namespace

bool BoardMetrics::Playout(const PlayModel& start, std::mt19937& random) {
    PlayModel play = start;
    const BoardModel& board = play.Board();
    std::vector<int> counts(board.colours.size());
    std::vector<int> takeable, completing;
    while (play.outcome() == PlayModel::Outcome::Playing) {
        std::fill(counts.begin(), counts.end(), 0);
        for (int copy : play.Rack()) ++counts[board.bands[copy].colour];
        takeable.clear();
        completing.clear();
        for (size_t i = 0; i < board.bands.size(); ++i) {
            const int b = static_cast<int>(i);
            if (!play.Playable(b) || play.Pick(b) != b) continue;
            takeable.push_back(b);
            // Two copies already on the rack make this band the third of its colour.
            if (counts[board.bands[b].colour] >= 2) completing.push_back(b);
        }
        const std::vector<int>& from = completing.empty() ? takeable : completing;
        // Ends the play as lost; an empty list would also make the upper bound 0 - 1 wrap round to
        // a huge index.
        if (from.empty()) return false;
        play.TapBand(from[std::uniform_int_distribution<size_t>(0, from.size() - 1)(random)]);
    }
    return play.outcome() == PlayModel::Outcome::Won;
}

BoardMetrics BoardMetrics::Measure(const PlayModel& start, const Options& options) {
    BoardMetrics m;
    const BoardModel& board = start.Board();
    int hidden = 0;
    for (size_t b = 0; b < board.bands.size(); ++b) {
        if (!start.OnBoard(static_cast<int>(b))) continue;
        ++m.bands;
        if (board.bands[b].hidden) ++hidden;
    }
    m.layers = Layers(start);
    m.hiddenShare = m.bands ? static_cast<double>(hidden) / m.bands : 0.0;

    const Solver::Result solved = Solver::Solve(start, options.solver);
    m.verdict = solved.verdict;
    m.positions = solved.positions;
    m.deadEndShare = solved.positions ? static_cast<double>(solved.deadPositions) / solved.positions : 0.0;

    std::mt19937 random(options.seed);
    int wins = 0;
    for (int i = 0; i < options.playouts; ++i) wins += Playout(start, random) ? 1 : 0;
    m.playoutWinShare = options.playouts ? static_cast<double>(wins) / options.playouts : 0.0;

    // With 30 bands, 60% of playouts won and 20% hidden this gives 0.4 × 30 × 1.2 = 14.4. With no
    // playouts the win share is 0, so the board rates as if every play were lost.
    m.difficulty = (1.0 - m.playoutWinShare) * m.bands * (1.0 + m.hiddenShare);
    return m;
}
