// One frame of the real game on its largest shipped board (the catalogue level with the most bands), idle
// in play: the whole engine frame with no renderer (headless), and with the shared GL renderer drawing
// into a window (a virtual display's software GL under Xvfb), finished on the GPU each frame so the
// drawing is counted, not just queued. Both run at the same phone screen size as the browser's
// measurement in bench/frame-bench.sh, which puts the three side by side.
//
//   bench_Frame [--benchmark_format=json]   the largest level's number and band count are in the context
//
// The idle frames also report allocationsPerFrame, the game's heap allocations per idle frame (C and C++,
// every thread), counted over further idle frames after the timed ones: an idle frame allocates nothing.
// Drawn frames report those of the GL driver apart, as glDriverAllocationsPerFrame (see HeapCount.h).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "bench/HeapCount.h"
#include "game/Harness.h"
#include "levels/GameManager.h"
#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/core/Clock.h"
#include "platform/core/Engine.h"
#include "platform/core/Input.h"
#include "platform/core/Log.h"
#include "platform/render/Camera.h"
#include "platform/services/BatteryService.h"
#include "platform/services/MemorySettingsStore.h"
#include "platform/services/SettingsStore.h"
#include "puzzle/PrefabController.h"
#include "puzzle/UndoController.h"

#ifdef PINBAND_HAS_WINDOW
#define GLFW_INCLUDE_NONE
#include <GLFW/glfw3.h>

#include "platform/backend/gl/GlApi.h"
#include "platform/backend/gl/GlRenderer.h"
#include "platform/backend/gl/PhoneLayout.h"
#endif

namespace {

// The phone screen every target draws, in pixels (9 : 19.5).
constexpr int ScreenWidth = 540;
constexpr int ScreenHeight = 1170;
constexpr float FrameSeconds = 1.0f / 60.0f;
// Game time the level runs before measuring: its start, the first animations.
constexpr double SettleSeconds = 1.0;

struct Largest {
    int level = -1;
    int bands = 0;
};
Largest largest;

// The log stays quiet (the game's information lines are not what is measured); errors are counted.
class ProblemsOnly : public LogSink {
  public:
    void Write(const LogEntry&) override { ++errors; }
    bool Wants(LogLevel level) const override { return level == LogLevel::Error; }
    int errors = 0;
};
ProblemsOnly* problems = nullptr;

int BandsOnBoard() {
    PrefabController* board = PrefabController::Instance.TryGet();
    return board ? static_cast<int>(board->prefabElastics.size()) : 0;
}

// A fresh engine and settings store with the game's first scene run, as a new install starts. The device's
// battery and clock are held still: the desktop reads the battery from the system every few seconds and
// the status bar's clock changes its text each minute, neither of which is an idle frame's work.
void FreshGame() {
    Engine::Reset();
    PlayerPrefs::Install(std::make_unique<MemorySettingsStore>());
    BatteryService::Install(std::make_unique<FixedBattery>(0.8f));
    const SystemClock host;
    const int64_t now = host.UnixMilliseconds();
    DeviceClock::Install(std::make_unique<ManualClock>(now, host.UtcOffsetSeconds(now)));
    Screen::width = ScreenWidth;
    Screen::height = ScreenHeight;
    Harness().Execute("seed 1");
}

// Plays every level of the catalogue once to find the one with the most bands (the first of equals).
Largest FindLargest() {
    FreshGame();
    Harness harness;
    harness.Execute("level 1");
    const int count = static_cast<int>(GameManager::Instance->LevelController(false)->gameLevels.size());
    Largest best;
    for (int level = 1; level <= count; ++level) {
        harness.Execute("level " + std::to_string(level));
        if (BandsOnBoard() > best.bands) best = {level, BandsOnBoard()};
    }
    return best;
}

// The largest level started in a fresh game and settled; false (with the reason given to state) if not.
bool StartLargest(benchmark::State& state) {
    FreshGame();
    try {
        Harness().Execute("level " + std::to_string(largest.level));
    } catch (const std::exception& e) {
        state.SkipWithError(e.what());
        return false;
    }
    HeadlessBackend::StepSeconds(SettleSeconds);
    if (BandsOnBoard() != largest.bands) {
        state.SkipWithError("the largest level did not start");
        return false;
    }
    return true;
}

void Report(benchmark::State& state) {
    state.counters["bands"] = largest.bands;
}

// Runs that many more idle frames with every heap allocation counted, and reports the game's per frame;
// gives what was counted. Counted before reporting: the report itself allocates.
HeapCount::Counts CountAllocations(benchmark::State& state, int frames, const std::function<void()>& frame) {
    HeapCount::Start();
    for (int i = 0; i < frames; ++i) frame();
    const HeapCount::Counts counts = HeapCount::Stop();
    Report(state);
    state.counters["allocationsPerFrame"] = static_cast<double>(counts.game) / frames;
    return counts;
}

void FrameHeadless(benchmark::State& state) {
    if (!StartLargest(state)) return;
    for (auto _ : state) Engine::Step(FrameSeconds);
    CountAllocations(state, 2000, [] { Engine::Step(FrameSeconds); });
}
// Fixed counts: every repetition runs as many frames, which the aggregates need.
BENCHMARK(FrameHeadless)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(2000)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// Where a tap takes a band now: over the first segment of a playable band whose segment nothing else
// shares; nothing when there is no such band.
std::optional<Vector2> TakingTap() {
    PrefabController* board = PrefabController::Instance.TryGet();
    Camera* camera = Camera::main();
    if (!board || !camera) return std::nullopt;
    std::vector<Elastic*> playable = board->GetPlayableElastics();
    if (playable.empty()) return std::nullopt;
    Vector3 p = camera->WorldToScreenPoint(playable.front()->colliders.front()->transform()->position());
    return Vector2{p.x, p.y};
}

int BandsTaken() {
    int taken = 0;
    for (const Ref<Elastic>& band : PrefabController::Instance->prefabElastics) taken += band->IsSelected();
    return taken;
}

// The frame in which a tap takes a band (picking, the band leaving, its copy on the rack, every band
// judged again, the undo record); between frames the move is undone and the board settles, untimed.
void TapFrame(benchmark::State& state) {
    if (!StartLargest(state)) return;
    UndoController* undo = UndoController::Instance.TryGet();
    for (auto _ : state) {
        state.PauseTiming();
        std::optional<Vector2> at = TakingTap();
        const int before = BandsTaken();
        if (!at || !undo) {
            state.SkipWithError("no band to take");
            break;
        }
        Input::QueuePointerDown(*at);
        state.ResumeTiming();
        Engine::Step(FrameSeconds);
        state.PauseTiming();
        Input::QueuePointerUp(*at);
        Engine::Step(FrameSeconds);
        if (BandsTaken() != before + 1) {
            state.SkipWithError("the tap took no band");
            break;
        }
        undo->UndoLastMove();
        HeadlessBackend::StepSeconds(SettleSeconds);
        state.ResumeTiming();
    }
    Report(state);
}
BENCHMARK(TapFrame)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(300)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// The frame of an undo (the band back on the board, its copy off the rack, every band judged again);
// the tap before it and the settling after are untimed.
void UndoFrame(benchmark::State& state) {
    if (!StartLargest(state)) return;
    UndoController* undo = UndoController::Instance.TryGet();
    for (auto _ : state) {
        state.PauseTiming();
        std::optional<Vector2> at = TakingTap();
        const int before = BandsTaken();
        if (!at || !undo) {
            state.SkipWithError("no band to take");
            break;
        }
        HeadlessBackend::Tap(*at);
        HeadlessBackend::StepSeconds(SettleSeconds);
        if (BandsTaken() != before + 1) {
            state.SkipWithError("the tap took no band");
            break;
        }
        state.ResumeTiming();
        undo->UndoLastMove();
        Engine::Step(FrameSeconds);
        state.PauseTiming();
        HeadlessBackend::StepSeconds(SettleSeconds);
        state.ResumeTiming();
    }
    Report(state);
}
BENCHMARK(UndoFrame)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(300)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

#ifdef PINBAND_HAS_WINDOW
// One window for every repetition: opening and closing displays over and over is what fails on a
// virtual display, not the drawing.
GLFWwindow* window = nullptr;

GLFWwindow* Window(benchmark::State& state) {
    if (window) return window;
    if (!glfwInit()) {
        state.SkipWithError("no display for a window (run under Xvfb)");
        return nullptr;
    }
    glfwWindowHint(GLFW_CLIENT_API, GLFW_OPENGL_ES_API);
    glfwWindowHint(GLFW_CONTEXT_VERSION_MAJOR, 3);
    glfwWindowHint(GLFW_CONTEXT_VERSION_MINOR, 0);
    window = glfwCreateWindow(ScreenWidth, ScreenHeight, "Pinband frame benchmark", nullptr, nullptr);
    if (!window) {
        glfwTerminate();
        state.SkipWithError("cannot open a window with OpenGL ES 3");
        return nullptr;
    }
    glfwMakeContextCurrent(window);
    glfwSwapInterval(0);
    return window;
}

void CloseWindow() {
    if (!window) return;
    glfwDestroyWindow(window);
    glfwTerminate();
    window = nullptr;
}

void FrameRendered(benchmark::State& state) {
    if (!Window(state)) return;
    GlRenderer renderer;
    int width = 0, height = 0;
    glfwGetFramebufferSize(window, &width, &height);
    const PhoneLayout layout = PhoneLayout::Fit(width, height);
    if (!renderer.Init()) {
        state.SkipWithError("the renderer did not start");
    } else if (StartLargest(state)) {
        Screen::width = layout.width;
        Screen::height = layout.height;
        Engine::SetRenderHook([&] { renderer.Render(layout); });
        state.SetLabel(reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
        auto frame = [] {
            Engine::Step(FrameSeconds);
            glFinish();
        };
        // The first drawn frames upload every mesh, texture and glyph atlas: not idle ones.
        for (int i = 0; i < 3; ++i) frame();
        for (auto _ : state) frame();
        constexpr int counted = 30;
        const HeapCount::Counts counts = CountAllocations(state, counted, frame);
        state.counters["glDriverAllocationsPerFrame"] = static_cast<double>(counts.glDriver) / counted;
    }
    Engine::Reset();  // drops the render hook and the scenes the renderer drew
    renderer.Shutdown();
}
BENCHMARK(FrameRendered)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(100)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
#endif

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    auto sink = std::make_unique<ProblemsOnly>();
    problems = sink.get();
    Debug::AddSink(std::move(sink));
    try {
        largest = FindLargest();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "bench_Frame: the game does not start: %s\n", e.what());
        return 1;
    }
    benchmark::AddCustomContext("largestLevel", std::to_string(largest.level));
    benchmark::AddCustomContext("largestLevelBands", std::to_string(largest.bands));
    benchmark::AddCustomContext("screen", std::to_string(ScreenWidth) + "x" + std::to_string(ScreenHeight));
    benchmark::RunSpecifiedBenchmarks();
#ifdef PINBAND_HAS_WINDOW
    CloseWindow();
#endif
    benchmark::Shutdown();
    // A frame that logged errors measured something else than the game at play.
    if (problems->errors > 0) {
        std::fprintf(stderr, "bench_Frame: the game logged %d errors while measured\n", problems->errors);
        return 1;
    }
    return 0;
}
