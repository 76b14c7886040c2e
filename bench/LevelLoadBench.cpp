// Loading a level of every shipped board size (the first board of each band count): the board made
// ready for play in a game scene (copied from its template, prepared, its cover graph worked out and every
// band judged on the first frame). Cold: the template is read from its file first, as on the first play
// of a level; warm: the template is already loaded, as when a level is played again.
//
//   build/bench/bench_LevelLoad       (run from the source folder, or with PINBAND_CONTENT_DIR set)
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <memory>
#include <string>

#include "bench/ErrorCount.h"
#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/content/Resources.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/services/MemorySettingsStore.h"
#include "platform/services/SettingsStore.h"
#include "puzzle/ContentPaths.h"
#include "puzzle/PrefabController.h"
#include "sim/PuzzleScene.h"
#include "tools/BoardValidator.h"

namespace {

ErrorCount* problems = nullptr;

void Load(benchmark::State& state, const std::string& path, bool cold) {
    Engine::Reset();
    Resources::UnloadAll();
    SceneManager::CreateScene("Bench");
    const GameObject* rack = Resources::Load<GameObject>(ContentPaths::RackTemplate);
    const GameObject* board = Resources::Load<GameObject>(path);
    if (!rack || !board) {
        state.SkipWithError("the board or the rack does not load");
        return;
    }
    int bands = 0;
    for (auto _ : state) {
        if (cold) {
            state.PauseTiming();
            Resources::UnloadAll();
            rack = Resources::Load<GameObject>(ContentPaths::RackTemplate);
            state.ResumeTiming();
            board = Resources::Load<GameObject>(path);
        }
        std::unique_ptr<PuzzleScene> scene = PuzzleScene::Create(*board, PuzzleScene::DefaultRackSlots, rack);
        scene->Begin();
        bands = static_cast<int>(scene->board->prefabElastics.size());
        state.PauseTiming();
        scene.reset();
        HeadlessBackend::StepFrames(1);
        state.ResumeTiming();
    }
    state.counters["bands"] = bands;
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    PlayerPrefs::Install(std::make_unique<MemorySettingsStore>());
    problems = &ErrorCount::Install();
    // The first board of every band count.
    std::map<int, std::string> bySize;
    for (const std::string& path : BoardValidator::LevelPaths())
        if (const auto* board = Resources::Load<GameObject>(path))
            if (const auto* controller = board->GetComponent<PrefabController>())
                bySize.emplace(static_cast<int>(controller->prefabElastics.size()), path);
    Resources::UnloadAll();
    if (bySize.empty()) {
        std::fprintf(stderr, "bench_LevelLoad: no shipped board loads\n");
        return 1;
    }
    for (const auto& [bands, path] : bySize)
        for (bool cold : {true, false})
            benchmark::RegisterBenchmark(
                ((cold ? "LoadCold/" : "LoadWarm/") + std::to_string(bands) + "/" + path).c_str(), Load, path,
                cold)
                ->Unit(benchmark::kMillisecond);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    Engine::Reset();
    if (problems->errors > 0) {
        std::fprintf(stderr, "bench_LevelLoad: %d errors were logged while loading\n", problems->errors);
        return 1;
    }
    return 0;
}
