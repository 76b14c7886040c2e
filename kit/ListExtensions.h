// Random picks from, and in-place reordering of, any indexable list (vector, array, deque, span...).
#pragma once

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <random>
#include <ranges>
#include <string>
#include <utility>

#include "platform/core/Errors.h"
#include "platform/core/Random.h"

namespace Vek {

class ListExtensions {
  public:
    ListExtensions() = delete;

    // An element at an index drawn with the engine's shared random source from [0, count).
    // An empty list throws IndexOutOfRangeError.
    template <typename List>
    static decltype(auto) RandomValue(List& list) {
        return At(list, Random::Range(0, Count(list)));
    }

    // An element at an index drawn from [0, max). max is not compared with the count: an index past
    // the end throws IndexOutOfRangeError.
    template <typename List>
    static decltype(auto) RandomValue(List& list, int max) {
        return At(list, Random::Range(0, max));
    }

    // Permutes the list in place, every permutation equally likely (Fisher-Yates). Each call uses a new
    // standard generator, not the engine's shared one; see SeedShuffle. Its indices are drawn with
    // Random::Below, so a seed gives the same order with every standard library.
    template <typename List>
    static void Shuffle(List& list) {
        std::mt19937 generator(NextShuffleSeed());
        const int count = Count(list);
        for (int i = 0; i < count; ++i) {
            const int j =
                i + static_cast<int>(Random::Below(generator, static_cast<std::uint32_t>(count - i)));
            Swap(list, i, j);
        }
    }

    // Exchanges the elements at i and j; an index outside the list throws IndexOutOfRangeError.
    template <typename List>
    static void Swap(List& list, int i, int j) {
        RequireIndex(list, i);
        RequireIndex(list, j);
        if (i == j) return;
        std::ranges::range_value_t<List> kept = std::move(list[static_cast<std::size_t>(i)]);
        list[static_cast<std::size_t>(i)] = std::move(list[static_cast<std::size_t>(j)]);
        list[static_cast<std::size_t>(j)] = std::move(kept);
    }

    // Seeds the source of the per-call shuffle generators, so a run can be replayed. Unseeded, every
    // run (and every call) shuffles differently.
    static void SeedShuffle(std::uint32_t seed);

  private:
    static std::uint32_t NextShuffleSeed();

    template <typename List>
    static int Count(const List& list) {
        return static_cast<int>(std::size(list));
    }

    template <typename List>
    static void RequireIndex(const List& list, int index) {
        if (index < 0 || index >= Count(list)) {
            throw IndexOutOfRangeError("Index " + std::to_string(index) + " was out of range for a list of " +
                                       std::to_string(Count(list)));
        }
    }

    template <typename List>
    static decltype(auto) At(List& list, int index) {
        RequireIndex(list, index);
        return list[static_cast<std::size_t>(index)];
    }
};

}  // namespace Vek
