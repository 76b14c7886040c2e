// The tap and undo frames of bench_Frame in the browser build, run under node: the same largest shipped
// board, the same untimed settling around each measured frame (bench/FrameBenchGame.h), timed with the
// wall clock. Each figure is the median over five runs of the mean frame of 300, as bench_Frame reports
// it. Prints one JSON object a line, {"name": "TapFrame", "ms": 0.3}, and first the board measured,
// {"largestLevel": 99, "bands": 84}; exits 1 when the game does not play as measured or logs an error.
//
//   node build-web/bench/web/bench_frame_node.js   (reads the content folder of the source tree)
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "bench/FrameBenchGame.h"
#include "platform/core/Log.h"

namespace {

using namespace frame_bench;

constexpr int Runs = 5;
constexpr int FramesPerRun = 300;

class ProblemsOnly : public LogSink {
  public:
    void Write(const LogEntry&) override { ++errors; }
    bool Wants(LogLevel level) const override { return level == LogLevel::Error; }
    int errors = 0;
};

using Once = std::function<std::string(const std::function<void(const std::function<void()>&)>&)>;

// Median over the runs of the mean measured frame, in milliseconds; negative (with the reason printed)
// when a step went wrong.
double MedianFrameMs(const Largest& largest, const Once& once) {
    using Clock = std::chrono::steady_clock;
    std::vector<double> means;
    for (int run = 0; run < Runs; ++run) {
        if (std::string problem = StartLevel(largest); !problem.empty()) {
            std::fprintf(stderr, "bench_frame_node: %s\n", problem.c_str());
            return -1;
        }
        double total = 0;
        for (int frame = 0; frame < FramesPerRun; ++frame) {
            const std::string problem = once([&](const std::function<void()>& step) {
                const Clock::time_point start = Clock::now();
                step();
                total += std::chrono::duration<double, std::milli>(Clock::now() - start).count();
            });
            if (!problem.empty()) {
                std::fprintf(stderr, "bench_frame_node: %s\n", problem.c_str());
                return -1;
            }
        }
        means.push_back(total / FramesPerRun);
    }
    std::sort(means.begin(), means.end());
    return means[means.size() / 2];
}

}  // namespace

int main() {
    auto sink = std::make_unique<ProblemsOnly>();
    ProblemsOnly* problems = sink.get();
    Debug::AddSink(std::move(sink));
    try {
        const Largest largest = FindLargest();
        std::printf("{\"largestLevel\": %d, \"bands\": %d}\n", largest.level, largest.bands);
        const std::vector<std::pair<const char*, Once>> figures = {
            {"TapFrame", [](const auto& timed) { return TapOnce(timed); }},
            {"UndoFrame", [](const auto& timed) { return UndoOnce(timed); }},
        };
        for (const auto& [name, once] : figures) {
            const double ms = MedianFrameMs(largest, once);
            if (ms < 0) return 1;
            std::printf("{\"name\": \"%s\", \"ms\": %.4f}\n", name, ms);
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "bench_frame_node: the game does not start: %s\n", e.what());
        return 1;
    }
    Engine::Reset();
    if (problems->errors > 0) {
        std::fprintf(stderr, "bench_frame_node: the game logged %d errors while measured\n",
                     problems->errors);
        return 1;
    }
    return 0;
}
