// The hint's answer on the largest shipped board, against the frame it has to fit in: a press of the
// real hint button (its bounded search from the live position, the marker placed) at the level's start,
// and at the position of seeded plays where the search visits the most positions (left out when that is
// the start). The dead-end notice runs the same bounded search after a move, so its check costs the same.
//
//   bench_Hint       (run from the source folder, or with PINBAND_CONTENT_DIR set)
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "bench/BenchTime.h"
#include "bench/ErrorCount.h"
#include "bench/FrameBenchGame.h"
#include "game/HintButton.h"
#include "platform/core/Log.h"
#include "solver/LivePosition.h"
#include "solver/PlayModel.h"
#include "solver/Solver.h"

namespace {

using namespace frame_bench;

Largest largest;

ErrorCount* problems = nullptr;

HintButton* Hint() {
    for (GameObject* o : SceneManager::GetActiveScene()->GetRootGameObjects())
        for (HintButton* found : o->GetComponentsInChildren<HintButton>(true)) return found;
    return nullptr;
}

// The hint's search from the live position, as the button runs it: positions visited and the verdict.
Solver::Result SearchHere(const BoardModel& model) {
    PlayModel position(model);
    if (!LivePosition::Read(position).empty()) return {};
    Solver::Options options;
    options.maxPositions = Hint()->searchBudget;
    return Solver::Solve(position, options);
}

// A position reached from the level's start by these taps, and what the hint's search does there.
struct Position {
    std::vector<std::string> taps;
    Solver::Result search;
};

// Starts the largest level afresh with hints to spare, and plays the taps.
void Reach(Harness& harness, const std::vector<std::string>& taps) {
    const std::string problem = StartLevel(largest);
    if (!problem.empty()) throw std::runtime_error(problem);
    if (!Hint() || !Hint()->pricedButton) throw std::runtime_error("the level has no hint button");
    Hint()->pricedButton->AddFreebie(1'000'000);
    for (const std::string& tap : taps) {
        harness.Execute("tapband " + tap);
        harness.Execute("wait 1");
    }
}

// Seeded plays of the board's compact model (the rules the solver and the real game share), each tap a
// band that can be taken, with a set chance of a colour not hanging yet so the rack crowds, searched at
// every position; the position whose search visits the most positions, as the taps that reach it.
Position Hardest() {
    Harness harness;
    Reach(harness, {});
    const BoardModel model = BoardModel::Capture();
    const int64_t budget = Hint()->searchBudget;
    Position hardest{{}, SearchHere(model)};
    for (uint32_t seed = 1; seed <= 200; ++seed) {
        std::mt19937 random(seed);
        const double carelessness = 0.1 * (seed % 6);
        PlayModel play(model);
        std::vector<int> counts(model.colours.size());
        while (play.outcome() == PlayModel::Outcome::Playing) {
            std::fill(counts.begin(), counts.end(), 0);
            for (int copy : play.Rack()) ++counts[model.bands[copy].colour];
            std::vector<int> takeable, fresh;
            for (size_t i = 0; i < model.bands.size(); ++i) {
                const int b = static_cast<int>(i);
                if (!play.Playable(b) || play.Pick(b) != b) continue;
                takeable.push_back(b);
                if (counts[model.bands[b].colour] == 0) fresh.push_back(b);
            }
            const bool careless = std::bernoulli_distribution(carelessness)(random);
            const std::vector<int>& from = careless && !fresh.empty() ? fresh : takeable;
            if (from.empty()) break;
            play.TapBand(from[std::uniform_int_distribution<size_t>(0, from.size() - 1)(random)]);
            if (play.outcome() != PlayModel::Outcome::Playing) break;
            Solver::Options options;
            options.maxPositions = budget;
            const Solver::Result search = Solver::Solve(play, options);
            if (search.positions <= hardest.search.positions) continue;
            hardest.search = search;
            hardest.taps.clear();
            for (int band : play.Played()) hardest.taps.push_back(model.bands[band].name);
        }
    }
    return hardest;
}

// Each iteration presses the hint button once at the position, only the press timed; a band it lit is
// taken and the move undone (untimed), which makes the next press search again from the same position.
void HintPress(benchmark::State& state, const Position* at) {
    Harness harness;
    try {
        Reach(harness, at->taps);
    } catch (const std::exception& e) {
        state.SkipWithError(e.what());
        return;
    }
    const BoardModel model = BoardModel::Capture();
    const Solver::Result search = SearchHere(model);
    for (auto _ : state) {
        harness.Execute("press HintButton");
        state.PauseTiming();
        Elastic* lit = Hint()->Target();
        if (!lit && search.verdict == Solver::Verdict::Winnable) {
            state.SkipWithError("the hint lit no band where the search finds a line");
            break;
        }
        if (lit) {
            harness.Execute("tapband " + lit->gameObject()->name);
            harness.Execute("wait 1");
            harness.Execute("undo");
            harness.Execute("wait 1");
        }
        state.ResumeTiming();
    }
    state.counters["bands"] = largest.bands;
    state.counters["positionsSearched"] = static_cast<double>(search.positions);
    state.counters["searchBudget"] = static_cast<double>(Hint()->searchBudget);
    state.counters["lineFound"] = search.verdict == Solver::Verdict::Winnable ? 1 : 0;
}

// Prints the usual table, then each press against one frame at 60 frames a second, and an estimate of a
// search that used its whole budget at the same cost per position visited (no play of the shipped boards
// comes near the budget, so none is measured).
class FrameShareReporter : public benchmark::ConsoleReporter {
  public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.run_type != Run::RT_Iteration || run.error_occurred) continue;
            Row& row = rows_[run.benchmark_name()];
            row.ms = run.GetAdjustedRealTime() * MicrosPer(run.time_unit) / 1000.0;
            row.positions = run.counters.at("positionsSearched").value;
            row.budget = run.counters.at("searchBudget").value;
        }
    }
    void Finalize() override {
        ConsoleReporter::Finalize();
        constexpr double FrameMs = 1000.0 / 60.0;
        std::printf("\nHint press on level %d (%d bands), against a %.1f ms frame:\n", largest.level,
                    largest.bands, FrameMs);
        std::printf("%-20s %10s %10s %14s %26s\n", "position", "positions", "press (ms)", "press / frame",
                    "est. whole budget / frame");
        for (const auto& [name, row] : rows_) {
            const double wholeBudgetMs = row.positions > 0 ? row.ms / row.positions * row.budget : 0.0;
            std::printf("%-20s %10.0f %10.2f %14.2f %26.2f\n", name.c_str(), row.positions, row.ms,
                        row.ms / FrameMs, wholeBudgetMs / FrameMs);
        }
        std::fflush(stdout);
    }

  private:
    struct Row {
        double ms = 0, positions = 0, budget = 0;
    };
    std::map<std::string, Row> rows_;
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    problems = &ErrorCount::Install();
    largest = FindLargest();
    if (largest.level < 0) {
        std::fprintf(stderr, "bench_Hint: no shipped level has a board\n");
        return 1;
    }
    static const Position start;
    static const Position hardest = Hardest();
    std::printf("hardest position of the plays: after %zu taps, the search visits %lld positions (%s)\n",
                hardest.taps.size(), static_cast<long long>(hardest.search.positions),
                Solver::VerdictName(hardest.search.verdict));
    // A fixed count: the untimed tap and undo around each press cost far more than the press.
    benchmark::RegisterBenchmark("HintPress/start", HintPress, &start)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(200);
    if (!hardest.taps.empty())
        benchmark::RegisterBenchmark("HintPress/hardest", HintPress, &hardest)
            ->Unit(benchmark::kMillisecond)
            ->Iterations(200);
    FrameShareReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    Engine::Reset();
    if (problems->errors > 0) {
        std::fprintf(stderr, "bench_Hint: %d errors were logged\n", problems->errors);
        return 1;
    }
    return 0;
}
