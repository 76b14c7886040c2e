// The cover benchmark's graph and exact-sweep figures in the browser build, run under node (Google
// Benchmark and Bullet have no browser build): the same boards and the same work as bench_Cover, timed
// with the wall clock, each figure the best of five runs of enough repetitions to last 50 ms. Prints one
// JSON object a line, {"name": "Rejudge/graph/60", "us": 0.5}, named as bench_Cover names its runs;
// exits 1 when the graph and the sweeps judge a band differently.
#include <chrono>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>

#include "bench/CoverBoards.h"
#include "platform/services/MemorySettingsStore.h"
#include "platform/services/SettingsStore.h"
#include "puzzle/CoverGraph.h"

namespace {

double Micros(const std::function<void()>& work) {
    using Clock = std::chrono::steady_clock;
    double best = 1e300;
    for (int run = 0; run < 5; ++run) {
        long repetitions = 0;
        const Clock::time_point start = Clock::now();
        double elapsed = 0;
        do {
            work();
            ++repetitions;
            elapsed = std::chrono::duration<double, std::micro>(Clock::now() - start).count();
        } while (elapsed < 50'000.0);
        best = std::min(best, elapsed / static_cast<double>(repetitions));
    }
    return best;
}

void Print(const std::string& name, double us) {
    std::printf("{\"name\": \"%s\", \"us\": %.4f}\n", name.c_str(), us);
}

}  // namespace

int main() {
    PlayerPrefs::Install(std::make_unique<MemorySettingsStore>());
    int covered = 0;
    for (int size : CoverBoardSizes) {
        const std::string at = "/" + std::to_string(size);
        CoverBoard board(size);
        for (Elastic* band : board.bands)
            if (!band->IsSelected() && band->IsBehindElastic() != CoveredBySweeps(*band)) {
                std::fprintf(stderr, "%d bands: the graph and the sweeps judge a band differently\n", size);
                return 1;
            }
        Print("Rejudge/graph" + at, Micros([&] {
                  for (Elastic* band : board.bands)
                      if (!band->IsSelected()) covered += band->IsBehindElastic();
              }));
        Print("Rejudge/sweeps" + at, Micros([&] {
                  for (Elastic* band : board.bands)
                      if (!band->IsSelected()) covered += CoveredBySweeps(*band);
              }));
        const std::vector<BoxCollider*> boxes = board.PlayableBoxes();
        bool off = false;
        Print("Update/graph" + at, Micros([&] {
                  off = !off;
                  covered += board.Move(boxes, off);
              }));
        if (off) board.Move(boxes, false);
        Print("Build/graph" + at, Micros([&] {
                  CoverGraph graph(board.bands);
                  covered += graph.EdgeCount() > 0;
              }));
    }
    Engine::Reset();
    // Keeps the answers from being optimised away.
    static volatile int answers = 0;
    answers = covered;
    return 0;
}
