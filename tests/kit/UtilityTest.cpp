/*
 * Checks stateless helpers for time text, range mapping and type conversion, and the list helpers
 * that draw, shuffle and swap. Table-driven cases cover the pure functions. The random helpers are
 * tested by seeding and replaying, and they rest on two separate sources: RandomValue draws from
 * the shared Random, while Shuffle has a generator of its own, seeded through SeedShuffle. A test
 * must seed the right one before it can expect a repeatable result.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <deque>
#include <limits>
#include <map>
#include <numeric>
#include <set>
#include <string>
#include <vector>

#include "kit/ListExtensions.h"
#include "kit/MathExtensions.h"
#include "kit/TimeExtensions.h"
#include "kit/TypeConversion.h"
#include "platform/core/Random.h"

using Vek::ListExtensions;
using Vek::MathExtensions;
using Vek::TimeExtensions;
using Vek::TypeConversion;

namespace {

// Seconds are rounded up after the minutes have been split off, so 75.2 gives 1 minute and 15.2,
// shown as 16. For the same reason 59.5 reads "60s" and does not carry into a minute. Minutes are
// not split into hours: 6000 seconds give "100m 00s".
TEST(TimeExtensions, ToHMS) {
    struct Case {
        float seconds;
        bool showMinutesWhenZero;
        const char* expected;
    };
    const Case cases[] = {
        {0.0f, false, "00s"},       {0.0f, true, "00m 00s"},      {5.0f, false, "05s"},
        {5.0f, true, "00m 05s"},    {0.2f, false, "01s"},         {59.5f, false, "60s"},
        {60.0f, false, "01m 00s"},  {75.2f, false, "01m 16s"},    {75.2f, true, "01m 16s"},
        {600.0f, false, "10m 00s"}, {6000.0f, false, "100m 00s"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TimeExtensions::ToHMS(c.seconds, c.showMinutesWhenZero), c.expected)
            << c.seconds << " seconds, showMinutesWhenZero " << c.showMinutesWhenZero;
    }
}

// Converting NaN to an integer type is undefined in C++, so it has to be caught before any such
// cast.
TEST(TimeExtensions, ToHMSOfNaNGivesZeroInsteadOfUndefinedBehaviour) {
    EXPECT_EQ(TimeExtensions::ToHMS(std::numeric_limits<float>::quiet_NaN(), false), "00s");
}

TEST(MathExtensions, Remap) {
    struct Case {
        float value, from1, to1, from2, to2, expected;
    };
    const Case cases[] = {
        {5, 0, 10, 100, 200, 150},                           // inside
        {15, 0, 10, 100, 200, 250},                          // above: no clamping
        {-5, 0, 10, 100, 200, 50},                           // below: no clamping
        {0, 0, 10, 100, 200, 100},                           // ends map onto ends
        {10, 0, 10, 100, 200, 200}, {2, 0, 10, 1, 0, 0.8f},  // reversed target range
        {7.5f, 10, 5, 0, 1, 0.5f},                           // reversed source range
    };
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(MathExtensions::Remap(c.value, c.from1, c.to1, c.from2, c.to2), c.expected)
            << c.value << " from [" << c.from1 << ", " << c.to1 << "] to [" << c.from2 << ", " << c.to2
            << "]";
    }
}

TEST(TypeConversion, ReturnsValuesOfTheTargetType) {
    EXPECT_EQ(TypeConversion::Color(Color(0.1f, 0.2f, 0.3f, 0.4f)), Color(0.1f, 0.2f, 0.3f, 0.4f));
    EXPECT_EQ(TypeConversion::Vector3(Vector3(1, 2, 3)), Vector3(1, 2, 3));
    EXPECT_EQ(TypeConversion::Float(2.5f), 2.5f);
    EXPECT_EQ(TypeConversion::Int(7), 7);
}

// The held type has to match exactly. Even conversions C++ would make implicitly, such as int to
// float, are refused.
TEST(TypeConversion, AnyOtherTypeIsAnInvalidCast) {
    EXPECT_THROW(TypeConversion::Float(2.5), InvalidCastError);  // double
    EXPECT_THROW(TypeConversion::Float(2), InvalidCastError);    // int
    EXPECT_THROW(TypeConversion::Int(2.0f), InvalidCastError);
    EXPECT_THROW(TypeConversion::Color(Vector3(1, 2, 3)), InvalidCastError);
    EXPECT_THROW(TypeConversion::Vector3(Color::red()), InvalidCastError);
    EXPECT_THROW(TypeConversion::Vector3(Vector2(1, 2)), InvalidCastError);
}

TEST(ListExtensions, RandomValueDrawsFromTheSharedRandomSource) {
    const std::vector<int> list = {10, 11, 12, 13, 14};
    Random::InitState(42);
    std::vector<int> drawn;
    for (int i = 0; i < 20; ++i) drawn.push_back(ListExtensions::RandomValue(list));

    // Seeding again replays the same draws, which shows that a call uses up one Range(0, count)
    // draw and takes it as the index. An extra draw inside RandomValue would put the two sequences
    // out of step.
    Random::InitState(42);
    for (int i = 0; i < 20; ++i) {
        EXPECT_EQ(drawn[static_cast<size_t>(i)], list[static_cast<size_t>(Random::Range(0, 5))]);
    }
    EXPECT_EQ(std::set<int>(drawn.begin(), drawn.end()).size(), 5u) << "20 draws should reach every element";
}

// max is an exclusive bound on the index: 2 allows indexes 0 and 1, and 1 leaves the first element
// as the sole choice.
TEST(ListExtensions, RandomValueWithMaxDrawsBelowMax) {
    const std::array<std::string, 4> list = {"a", "b", "c", "d"};
    Random::InitState(3);
    for (int i = 0; i < 50; ++i) {
        const std::string& value = ListExtensions::RandomValue(list, 2);
        EXPECT_TRUE(value == "a" || value == "b") << value;
    }
    EXPECT_EQ(ListExtensions::RandomValue(list, 1), "a");
}

// The result is a reference into the list, so assigning to it changes the list. With a single
// element the choice is certain.
TEST(ListExtensions, RandomValueReturnsTheElementItself) {
    std::vector<int> list = {1};
    ListExtensions::RandomValue(list) = 5;
    EXPECT_EQ(list[0], 5);
}

TEST(ListExtensions, RandomValueOutsideTheListIsAnIndexError) {
    const std::vector<int> empty;
    EXPECT_THROW(ListExtensions::RandomValue(empty), IndexOutOfRangeError);

    // max is not compared with the count: a draw past the end is the caller's error.
    const std::vector<int> two = {1, 2};
    // With a bound of 10 over two elements, a draw lands outside the list 8 times in 10. Draws of
    // 0 or 1 succeed, so the loop goes on until one fails; 50 tries make a miss practically
    // impossible.
    Random::InitState(1);
    bool failed = false;
    for (int i = 0; i < 50 && !failed; ++i) {
        try {
            ListExtensions::RandomValue(two, 10);
        } catch (const IndexOutOfRangeError&) {
            failed = true;
        }
    }
    EXPECT_TRUE(failed);
}

TEST(ListExtensions, ShuffleKeepsTheElements) {
    std::vector<int> list(20);
    std::iota(list.begin(), list.end(), 0);
    ListExtensions::Shuffle(list);
    // Sorting a copy undoes the order, so a lost or duplicated element is the one thing that can
    // make the comparison fail.
    std::vector<int> sorted = list;
    std::sort(sorted.begin(), sorted.end());
    std::vector<int> expected(20);
    std::iota(expected.begin(), expected.end(), 0);
    EXPECT_EQ(sorted, expected);
}

TEST(ListExtensions, ShuffleOfEmptyAndSingleListsChangesNothing) {
    std::vector<int> empty;
    ListExtensions::Shuffle(empty);
    EXPECT_TRUE(empty.empty());
    std::deque<std::string> one = {"only"};
    ListExtensions::Shuffle(one);
    EXPECT_EQ(one, std::deque<std::string>{"only"});
}

TEST(ListExtensions, ShuffleReachesEveryPermutationEvenly) {
    // A fixed seed gives the same counts on every run, so the tolerance below cannot fail by
    // chance from time to time.
    ListExtensions::SeedShuffle(11);
    std::map<std::vector<char>, int> seen;
    const int rounds = 6000;
    for (int i = 0; i < rounds; ++i) {
        // Each round starts from the same order, so the resulting list identifies the permutation
        // applied. Three elements have 3! = 6 of them.
        std::vector<char> list = {'a', 'b', 'c'};
        ListExtensions::Shuffle(list);
        ++seen[list];
    }
    ASSERT_EQ(seen.size(), 6u);
    for (const auto& [order, count] : seen) {
        // 1000 expected each; 5 standard deviations is about 150.
        EXPECT_NEAR(count, rounds / 6, 150) << std::string(order.begin(), order.end());
    }
}

TEST(ListExtensions, ShuffleReplaysAfterSeeding) {
    // Starts from 0 to 9 on each call, so two results can differ through the generator's state
    // alone.
    auto shuffled = [] {
        std::vector<int> list(10);
        std::iota(list.begin(), list.end(), 0);
        ListExtensions::Shuffle(list);
        return list;
    };
    ListExtensions::SeedShuffle(5);
    const std::vector<int> first = shuffled();
    const std::vector<int> second = shuffled();
    // Seeding rewinds the generator to its start; the two calls below then repeat the first and
    // the second order in turn.
    ListExtensions::SeedShuffle(5);
    EXPECT_EQ(shuffled(), first);
    EXPECT_EQ(shuffled(), second);
    EXPECT_NE(first, second) << "each call draws a new order";
}

// Pinned: the board preparation's hidden bands come from this shuffle, and a reported seed replays only
// while a seed orders a list as it always has.
TEST(ListExtensions, ASeededShuffleOrdersAsItAlwaysHas) {
    // The order depends on the generator, on how a draw becomes an index and on the sequence of
    // swaps, so changing any of them shows up here.
    ListExtensions::SeedShuffle(2024);
    std::vector<int> list(10);
    std::iota(list.begin(), list.end(), 0);
    ListExtensions::Shuffle(list);
    EXPECT_EQ(list, (std::vector<int>{8, 4, 6, 2, 3, 7, 1, 0, 5, 9}));
}

// If the shuffle took even one draw from Random, the Range call after it would return the next
// number of the sequence and not the first.
TEST(ListExtensions, ShuffleLeavesTheSharedRandomSourceAlone) {
    Random::InitState(9);
    const int expected = Random::Range(0, 1000000);
    Random::InitState(9);
    std::vector<int> list = {1, 2, 3, 4};
    ListExtensions::Shuffle(list);
    EXPECT_EQ(Random::Range(0, 1000000), expected);
}

TEST(ListExtensions, Swap) {
    std::vector<std::string> list = {"a", "b", "c"};
    ListExtensions::Swap(list, 0, 2);
    EXPECT_EQ(list, (std::vector<std::string>{"c", "b", "a"}));
    ListExtensions::Swap(list, 1, 1);
    EXPECT_EQ(list, (std::vector<std::string>{"c", "b", "a"}));

    // vector<bool> hands out proxy objects instead of bool references, so a swap written for plain
    // element references would not do here.
    std::vector<bool> flags = {true, false};
    ListExtensions::Swap(flags, 0, 1);
    EXPECT_EQ(flags, (std::vector<bool>{false, true}));

    // Both indexes have to be checked before anything is written: in the first call index 0 is
    // valid, yet the list must come out unchanged.
    EXPECT_THROW(ListExtensions::Swap(list, 0, 3), IndexOutOfRangeError);
    EXPECT_THROW(ListExtensions::Swap(list, -1, 0), IndexOutOfRangeError);
    EXPECT_EQ(list, (std::vector<std::string>{"c", "b", "a"}));
}

}  // namespace
