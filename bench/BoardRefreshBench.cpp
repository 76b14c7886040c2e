// A tap and the board refresh it sets off, on generated boards of 50, 200 and 1000 bands: the touch
// picker's probe and choice, the band leaving the board (its copy hung on the rack, the board controller
// judging every band still on the board by its segment probes), then the undo that puts it back (a second
// refresh). Each board is measured with the engine's query path (Physics::BoxCastAll over the tree) and
// with a plain scan of every collider (Physics::BoxCastAllByScan) doing the same game work; the table at
// the end gives the scan's time over the tree's.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "bench/BenchTime.h"
#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/physics/Physics.h"
#include "platform/services/MemorySettingsStore.h"
#include "platform/services/SettingsStore.h"
#include "puzzle/UndoController.h"
#include "sim/BoardBuilder.h"

namespace {

constexpr int BoardSizes[] = {50, 200, 1000};
constexpr float TapDepth = 30.0f;

// A board of `bands` bands of one to three segments, spread over a square that grows with the count so
// that every size is as crowded as the others, on ten heights.
std::unique_ptr<BoardBuilder> GenerateBoard(int bands) {
    Engine::Reset();
    SceneManager::CreateScene("Bench");
    auto level = std::make_unique<BoardBuilder>();
    std::mt19937 random(static_cast<uint32_t>(bands));
    const float half = std::sqrt(static_cast<float>(bands));
    std::uniform_real_distribution<float> coord(-half, half);
    std::uniform_real_distribution<float> angle(0.0f, 6.2831853f);
    std::uniform_real_distribution<float> length(1.0f, 3.0f);
    std::uniform_int_distribution<int> height(0, 9);
    const char* colours[] = {"Red", "Blue", "Green", "Gold", "Pink", "Cyan"};
    for (int i = 0; i < bands; ++i) {
        Vector2 from{coord(random), coord(random)};
        float a = angle(random);
        Vector2 to = from + Vector2{std::cos(a), std::sin(a)} * length(random);
        level->AddBand("Band" + std::to_string(i), level->Colour(colours[(i / 3) % 6]),
                       BoardBuilder::Line(from, to, 0.5f * static_cast<float>(height(random))));
    }
    level->events->gameObject()->AddComponent<UndoController>();
    level->AddRack(7);
    level->Build();
    HeadlessBackend::StepFrames(1);
    level->Play();
    return level;
}

void TapAndRefresh(benchmark::State& state, bool scan) {
    const int bands = static_cast<int>(state.range(0));
    std::unique_ptr<BoardBuilder> level = GenerateBoard(bands);
    std::vector<Elastic*> playable = level->board->GetPlayableElastics();
    if (playable.empty()) {
        state.SkipWithError("the board has no playable band");
        return;
    }
    PlayerTouchController& touch = *level->touch;
    UndoController& undo = *UndoController::Instance;
    Physics::scanEveryCollider = scan;
    size_t next = 0;
    int64_t taps = 0;
    for (auto _ : state) {
        Elastic* band = playable[next++ % playable.size()];
        // The picker's probe at the band's first segment and its choice, as a tap there would run them.
        Vector3 p = band->colliders.front()->transform()->position();
        std::vector<RaycastHit> hits =
            Physics::BoxCastAll({p.x, p.y, TapDepth}, touch.castSizeVector, Vector3::back(),
                                Quaternion::identity(), 1000.0f, touch.elasticLayer);
        touch.CheckClosestElastics(hits, {p.x, p.y});
        undo.UndoLastMove();
        if (++taps % 64 == 0) {
            // Frees the undone copies; not part of the work measured.
            state.PauseTiming();
            HeadlessBackend::StepFrames(1);
            state.ResumeTiming();
        }
    }
    Physics::scanEveryCollider = false;
    state.counters["bands"] = bands;
    state.counters["colliders"] = Physics::ColliderCount();
    level.reset();
    Engine::Reset();
}

// Prints the usual table, then the scan's time over the tree's for each board.
class RatioReporter : public benchmark::ConsoleReporter {
  public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.run_type != Run::RT_Iteration || run.error_occurred) continue;
            const std::string name = run.benchmark_name();
            const bool scan = name.find("/scan/") != std::string::npos;
            const int bands = std::stoi(name.substr(name.rfind('/') + 1));
            Row& row = rows_[bands];
            (scan ? row.scan : row.tree) = run.GetAdjustedRealTime() * MicrosPer(run.time_unit);
            if (auto it = run.counters.find("colliders"); it != run.counters.end())
                row.colliders = static_cast<int>(it->second.value);
        }
    }
    void Finalize() override {
        ConsoleReporter::Finalize();
        std::printf("\nTap and refresh, query path against a plain scan of every collider:\n");
        std::printf("%8s %10s %12s %12s %12s\n", "bands", "colliders", "tree (us)", "scan (us)",
                    "scan / tree");
        for (const auto& [bands, row] : rows_) {
            if (row.tree <= 0 || row.scan <= 0) continue;
            std::printf("%8d %10d %12.1f %12.1f %12.2f\n", bands, row.colliders, row.tree, row.scan,
                        row.scan / row.tree);
        }
        std::fflush(stdout);
    }

  private:
    struct Row {
        double tree = 0, scan = 0;
        int colliders = 0;
    };
    std::map<int, Row> rows_;
};

}  // namespace

int main(int argc, char** argv) {
    PlayerPrefs::Install(std::make_unique<MemorySettingsStore>());
    for (int bands : BoardSizes) {
        benchmark::RegisterBenchmark("TapAndRefresh/tree", TapAndRefresh, false)
            ->Arg(bands)
            ->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark("TapAndRefresh/scan", TapAndRefresh, true)
            ->Arg(bands)
            ->Unit(benchmark::kMicrosecond);
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
