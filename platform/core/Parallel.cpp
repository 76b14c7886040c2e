#include "platform/core/Parallel.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

namespace {
// Past this the ranges wait on memory more than on arithmetic, and the game leaves the rest of the
// machine alone.
constexpr int MaxThreads = 8;
// Ranges per thread: enough that a thread given slow items is not left working alone at the end.
constexpr int RangesPerThread = 8;
}  // namespace

#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
#define PINBAND_NO_THREADS 1
#endif

int ParallelThreads() {
#ifdef PINBAND_NO_THREADS
    return 1;
#else
    static const int threads =
        std::clamp(static_cast<int>(std::thread::hardware_concurrency()), 1, MaxThreads);
    return threads;
#endif
}

void ParallelFor(int count, int minRange, const std::function<void(int begin, int end)>& body) {
    if (count <= 0) return;
    minRange = std::max(minRange, 1);
    const int threads = std::min(ParallelThreads(), (count + minRange - 1) / minRange);
    if (threads <= 1) {
        body(0, count);
        return;
    }
#ifndef PINBAND_NO_THREADS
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
        // No thread to be had: the threads started, this one included, share the work.
    }
    work();
    for (std::thread& helper : helpers) helper.join();
    if (error) std::rethrow_exception(error);
#endif
}
