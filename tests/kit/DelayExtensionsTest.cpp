/*
 * Checks how long the kit's delays pause an awaiting coroutine, and on which clock. Two small
 * coroutines await a delay and write the outcome through a pointer, while the tests move time on
 * by running headless frames. Because a waiting coroutine resumes on a frame, expected times are
 * windows about one frame wide. Spans that round to nothing and negative spans are settled without
 * a frame.
 */
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "kit/DelayExtensions.h"
#include "platform/core/Errors.h"
#include "platform/core/Time.h"
#include "tests/support/EngineFixture.h"

namespace {

using Vek::DelayExtensions;

// When a caller awaiting the delay resumed, in scaled and real time.
struct Resumed {
    std::optional<double> gameTime;
    std::optional<double> realTime;
};

// The delay is taken by value so that it lives in the coroutine while suspended; out must stay
// valid until the coroutine has resumed.
Async AwaitAndRecord(Delay delay, Resumed* out) {
    co_await delay;
    out->gameTime = Time::time;
    out->realTime = Time::unscaledTime;
}

Async AwaitAndCatch(Delay delay, std::string* failure) {
    try {
        // A negative span is reported here, at the await, and not where the delay is made, so this
        // catch can see it.
        co_await delay;
        *failure = "none";
    } catch (const ArgumentOutOfRangeError&) {
        *failure = "out of range";
    }
}

using DelayExtensionsTest = EngineTest;

TEST_F(DelayExtensionsTest, EachOverloadWaitsItsSpanOfGameTime) {
    struct Case {
        const char* name;
        std::function<Delay()> make;
        double seconds;
    };
    const std::vector<Case> cases = {
        {"Seconds(1.5f)", [] { return DelayExtensions::Seconds(1.5f); }, 1.5},
        {"Seconds(2)", [] { return DelayExtensions::Seconds(2); }, 2.0},
        {"Minutes(0.5f)", [] { return DelayExtensions::Minutes(0.5f); }, 30.0},
        {"Minutes(2)", [] { return DelayExtensions::Minutes(2); }, 120.0},
        {"Milliseconds(250.0f)", [] { return DelayExtensions::Milliseconds(250.0f); }, 0.25},
        {"Milliseconds(1500)", [] { return DelayExtensions::Milliseconds(1500); }, 1.5},
        {"Milliseconds(0.6f)", [] { return DelayExtensions::Milliseconds(0.6f); }, 0.001},
    };
    HeadlessBackend::frameSeconds = 0.05f;
    // Sized once up front, since the coroutines hold pointers to the elements and a reallocation
    // would leave them dangling.
    std::vector<Resumed> resumed(cases.size());
    std::vector<Async> running;
    for (size_t i = 0; i < cases.size(); ++i) running.push_back(AwaitAndRecord(cases[i].make(), &resumed[i]));
    Seconds(121);
    for (size_t i = 0; i < cases.size(); ++i) {
        ASSERT_TRUE(resumed[i].gameTime) << cases[i].name;
        EXPECT_GE(*resumed[i].gameTime, cases[i].seconds - 1e-4) << cases[i].name;
        // The 0.6 ms case waits for 1 ms but resumes on the first 0.05 s frame, which is still
        // below 0.001 + 0.05.
        EXPECT_LT(*resumed[i].gameTime, cases[i].seconds + 0.05)
            << cases[i].name << ": in the first frame past it";
    }
}

TEST_F(DelayExtensionsTest, PausesFollowTheTimeScale) {
    Time::timeScale = 0.5f;
    Resumed half;
    AwaitAndRecord(DelayExtensions::Seconds(1.5f), &half);
    // 1.5 s of game time at half speed is 3 s, or 180 frames of 1/60 s, so 179 must fall short and
    // 181 must suffice.
    Frames(179);
    EXPECT_FALSE(half.realTime) << "3 s of real time at half speed";
    Frames(2);
    ASSERT_TRUE(half.realTime);
    EXPECT_NEAR(*half.realTime, 3.0, 1.5 / 60.0);

    Time::timeScale = 0.0f;
    Resumed stopped;
    AwaitAndRecord(DelayExtensions::Seconds(0.1f), &stopped);
    Frames(600);
    EXPECT_FALSE(stopped.gameTime) << "a time scale of 0 stops the pause";
    Time::timeScale = 1.0f;
    // 0.1 s is 6 frames at full speed; the seventh allows for rounding.
    Frames(7);
    EXPECT_TRUE(stopped.gameTime);
}

TEST_F(DelayExtensionsTest, SubMillisecondSpanIsAlreadyCompleteAndNegativeFailsTheCaller) {
    EXPECT_TRUE(DelayExtensions::Milliseconds(0.4f).await_ready());
    EXPECT_TRUE(DelayExtensions::Milliseconds(0).await_ready());
    EXPECT_FALSE(DelayExtensions::Milliseconds(0.6f).await_ready()) << "rounds up to 1 ms";

    Resumed now;
    Async done = AwaitAndRecord(DelayExtensions::Milliseconds(0.4f), &now);
    EXPECT_TRUE(done.IsDone()) << "resumed inside the call, without a frame";
    EXPECT_EQ(now.gameTime, 0.0);

    std::string failure;
    AwaitAndCatch(DelayExtensions::Seconds(-1.0f), &failure);
    EXPECT_EQ(failure, "out of range");
    // Emptied so that the second check cannot pass on the first one's text.
    failure.clear();
    AwaitAndCatch(DelayExtensions::Minutes(-2), &failure);
    EXPECT_EQ(failure, "out of range");
    EXPECT_EQ(log->CountLevel(LogLevel::Error), 0) << "the awaiting caller handled it";
}

}  // namespace
