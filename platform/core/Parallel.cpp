#include "platform/core/Parallel.h"

#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)

// The browser page runs without threads.
int ParallelThreads() {
    return 1;
}

void ParallelFor(int count, int, const std::function<void(int begin, int end)>& body) {
    if (count > 0) body(0, count);
}

#else

#include <algorithm>
#include <atomic>
#include <exception>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

#ifdef __linux__
#include <sched.h>
#endif

namespace {
// Past this the ranges wait on memory more than on arithmetic, and the game leaves the rest of the
// machine alone.
constexpr int MaxThreads = 8;
// Ranges per thread: enough that a thread given slow items is not left working alone at the end.
constexpr int RangesPerThread = 8;

// The cores this process may run on: a process held to some cores (taskset, a container) gets no more
// threads than it has cores.
int UsableCores() {
#ifdef __linux__
    cpu_set_t cores;
    if (sched_getaffinity(0, sizeof cores, &cores) == 0) return CPU_COUNT(&cores);
#endif
    return static_cast<int>(std::thread::hardware_concurrency());
}
}  // namespace

int ParallelThreads() {
    static const int threads = std::clamp(UsableCores(), 1, MaxThreads);
    return threads;
}

void ParallelFor(int count, int minRange, const std::function<void(int begin, int end)>& body) {
    if (count <= 0) return;
    minRange = std::max(minRange, 1);
    const int threads = std::min(ParallelThreads(), (count + minRange - 1) / minRange);
    if (threads <= 1) {
        body(0, count);
        return;
    }
    const int range = std::max(minRange, count / (threads * RangesPerThread));
    std::atomic<long long> next{0};
    std::mutex failure;
    std::exception_ptr error;
    auto work = [&] {
        for (;;) {
            const long long begin = next.fetch_add(range);
            if (begin >= count) return;
            try {
                body(static_cast<int>(begin), static_cast<int>(std::min<long long>(count, begin + range)));
            } catch (...) {
                std::lock_guard<std::mutex> lock(failure);
                if (!error) error = std::current_exception();
            }
        }
    };
    std::vector<std::thread> helpers;
    helpers.reserve(static_cast<size_t>(threads - 1));
    try {
        for (int i = 1; i < threads; ++i) helpers.emplace_back(work);
    } catch (const std::system_error&) {
        // No more threads to be had: those started, this one included, share the work.
    }
    work();
    for (std::thread& helper : helpers) helper.join();
    if (error) std::rethrow_exception(error);
}

#endif
