// One frame of the real game on its largest shipped board (the catalogue level with the most bands), idle
// in play: the whole engine frame with no renderer (headless), and with the shared GL renderer drawing
// into a window (a virtual display's software GL under Xvfb), finished on the GPU each frame so the
// drawing is counted, not just queued. Both run at the same phone screen size as the browser's
// measurement in bench/frame-bench.sh, which puts the three side by side. The tap and the undo frames
// (TapFrame, UndoFrame) are measured the same way in the browser build under node by
// bench/frame-node-bench.sh, which prints the browser's time over these.
//
// The tap and undo frames and the board's re-judge after a move run with the shipped game's log set-up
// (a log file, information lines dropped: .../shipped) and with information lines kept (.../infoKept, as
// after `--log info`); the other benchmarks count errors only.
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
#include <string>

#include "bench/ErrorCount.h"
#include "bench/FrameBenchGame.h"
#include "bench/HeapCount.h"
#include "bench/ShippedLog.h"
#include "platform/core/Log.h"

#ifdef PINBAND_HAS_WINDOW
#define GLFW_INCLUDE_NONE
#include <GLFW/glfw3.h>

#include "platform/backend/gl/GlApi.h"
#include "platform/backend/gl/GlRenderer.h"
#include "platform/backend/gl/PhoneLayout.h"
#endif

namespace {

using namespace frame_bench;

Largest largest;

ErrorCount* problems = nullptr;

// The largest level started in a fresh game and settled; false (with the reason given to state) if not.
bool StartLargest(benchmark::State& state) {
    try {
        if (std::string problem = StartLevel(largest); !problem.empty()) {
            state.SkipWithError(problem.c_str());
            return false;
        }
    } catch (const std::exception& e) {
        state.SkipWithError(e.what());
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

// Runs one tap or undo (see FrameBenchGame.h) per iteration, with only its frame under the clock.
template <class Once>
void OneFramePerIteration(benchmark::State& state, Once once) {
    if (!StartLargest(state)) return;
    for (auto _ : state) {
        state.PauseTiming();
        const std::string problem = once([&](auto&& step) {
            state.ResumeTiming();
            step();
            state.PauseTiming();
        });
        state.ResumeTiming();
        if (!problem.empty()) {
            state.SkipWithError(problem.c_str());
            break;
        }
    }
    Report(state);
}

// The frame in which a tap takes a band; between frames the move is undone and the board settles, untimed.
void TapFrame(benchmark::State& state, bool keepInfo) {
    ShippedLog log(keepInfo);
    OneFramePerIteration(state, [](auto&& timed) { return TapOnce(timed); });
}

// The frame of an undo; the tap before it and the settling after are untimed.
void UndoFrame(benchmark::State& state, bool keepInfo) {
    ShippedLog log(keepInfo);
    OneFramePerIteration(state, [](auto&& timed) { return UndoOnce(timed); });
}

// The board controller's re-judge after a move (a band off the board, then back), without the picking,
// the rack and the frame around it.
void Rejudge(benchmark::State& state, bool keepInfo) {
    ShippedLog log(keepInfo);
    OneFramePerIteration(state, [](auto&& timed) { return RejudgeOnce(timed); });
}

void RegisterLogged() {
    for (bool keepInfo : {false, true}) {
        const std::string log = ShippedLog::Name(keepInfo);
        using Run = void (*)(benchmark::State&, bool);
        for (auto [name, run] :
             {std::pair<const char*, Run>{"TapFrame/", TapFrame}, {"UndoFrame/", UndoFrame}})
            benchmark::RegisterBenchmark((std::string(name) + log).c_str(), run, keepInfo)
                ->Unit(benchmark::kMillisecond)
                ->Iterations(300)
                ->Repetitions(5)
                ->ReportAggregatesOnly(true);
        benchmark::RegisterBenchmark(("Rejudge/" + log).c_str(), Rejudge, keepInfo)
            ->Unit(benchmark::kMicrosecond)
            ->Iterations(300)
            ->Repetitions(5)
            ->ReportAggregatesOnly(true);
    }
}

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
    problems = &ErrorCount::Install();
    try {
        largest = FindLargest();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "bench_Frame: the game does not start: %s\n", e.what());
        return 1;
    }
    benchmark::AddCustomContext("largestLevel", std::to_string(largest.level));
    benchmark::AddCustomContext("largestLevelBands", std::to_string(largest.bands));
    RegisterLogged();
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
