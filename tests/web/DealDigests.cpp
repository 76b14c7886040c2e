// What each seed deals on each level, natively (deal_digests) and in the browser build under node
// (deal_digests_node.js): for every seed and level, `seed S` then `level L` through the harness on a fresh
// install, then one JSON line {"seed": S, "level": L, "bands": N, "digest": "..."} whose digest covers
// every band's name, colour and hidden flag in board order. scripts/web.sh --test runs both and compares
// the lines (tests/web/compare-deals.mjs): a game reported from one target must replay on the other.
//
//   deal_digests FIRST_LEVEL LAST_LEVEL SEED...
// Exits 1 when a level does not start or the game logs an error.
#include <cinttypes>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "bench/ErrorCount.h"
#include "game/Harness.h"
#include "platform/core/Engine.h"
#include "platform/services/MemorySettingsStore.h"
#include "platform/services/SettingsStore.h"

namespace {

// FNV-1a: small, and the same on every target.
uint64_t Digest(const std::string& text) {
    uint64_t hash = 14695981039346656037ull;
    for (unsigned char c : text) hash = (hash ^ c) * 1099511628211ull;
    return hash;
}

// The board as dealt: "name colour hidden" per band, in board order.
std::string Deal(const Json& bands) {
    std::string text;
    for (const Json& band : bands) {
        text += band["name"].get<std::string>() + ' ';
        text += band["color"].is_null() ? std::string("-") : band["color"].get<std::string>();
        text += band["hidden"].get<bool>() ? " h\n" : " v\n";
    }
    return text;
}

// A whole number from 0 to max, or the program stops.
int Number(const char* text, long max) {
    char* end = nullptr;
    const long value = std::strtol(text, &end, 10);
    if (end == text || *end != '\0' || value < 0 || value > max) {
        std::fprintf(stderr, "deal_digests: not a number: %s\n", text);
        std::exit(2);
    }
    return static_cast<int>(value);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 4) {
        std::fprintf(stderr, "usage: deal_digests FIRST_LEVEL LAST_LEVEL SEED...\n");
        return 2;
    }
    // Level numbers as `level` takes them; seeds as `seed` takes them (reported seeds stay below 2^31).
    const int first = Number(argv[1], 100000), last = Number(argv[2], 100000);
    std::vector<int> seeds;
    for (int i = 3; i < argc; ++i) seeds.push_back(Number(argv[i], INT32_MAX));

    const ErrorCount& problems = ErrorCount::Install();
    try {
        for (int seed : seeds) {
            // A fresh install per seed: nothing stored by one seed's levels reaches the next.
            Engine::Reset();
            PlayerPrefs::Install(std::make_unique<MemorySettingsStore>());
            Harness harness;
            for (int level = first; level <= last; ++level) {
                harness.Execute("seed " + std::to_string(seed));
                harness.Execute("level " + std::to_string(level));
                const Json bands = harness.State()["bands"];
                std::printf("{\"seed\": %d, \"level\": %d, \"bands\": %zu, \"digest\": \"%016" PRIx64 "\"}\n",
                            seed, level, bands.size(), Digest(Deal(bands)));
            }
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "deal_digests: %s\n", e.what());
        return 1;
    }
    Engine::Reset();
    if (problems.errors > 0) {
        std::fprintf(stderr, "deal_digests: the game logged %d errors\n", problems.errors);
        return 1;
    }
    return 0;
}
