// The level tools' own random source: a 64-bit counter generator whose draws are defined here bit for
// bit, so one seed gives the same board with every compiler and standard library.
#pragma once

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

class LevelRandom {
  public:
    // A source that starts from the seed.
    explicit LevelRandom(uint64_t seed) : state_(seed) {}

    // The next raw 64-bit draw.
    uint64_t Next();
    // Uniform integer in [minInclusive, maxExclusive); minInclusive when the range is empty.
    int Range(int minInclusive, int maxExclusive);
    // Uniform in [0, 1).
    float Value();
    // True with the given probability.
    bool Chance(float probability) { return Value() < probability; }
    // Index drawn with chances in proportion to the weights; -1 when no weight is above zero.
    int Weighted(const std::vector<float>& weights);

    // Puts the list in a uniformly random order.
    template <class T>
    void Shuffle(std::vector<T>& list) {
        for (int i = static_cast<int>(list.size()) - 1; i > 0; --i) {
            int j = Range(0, i + 1);
            std::swap(list[static_cast<size_t>(i)], list[static_cast<size_t>(j)]);
        }
    }

  private:
    uint64_t state_;
};
