// Shared by the benchmark programs' summary tables.
#pragma once

#include <benchmark/benchmark.h>

// Microseconds in one unit of a benchmark's reported time.
inline double MicrosPer(benchmark::TimeUnit unit) {
    switch (unit) {
        case benchmark::kNanosecond:
            return 1e-3;
        case benchmark::kMicrosecond:
            return 1.0;
        case benchmark::kMillisecond:
            return 1e3;
        case benchmark::kSecond:
            return 1e6;
    }
    return 1.0;
}
