/*
 * Checks coroutines that are started without a component of one's own: StaticCoroutine finds or
 * creates a runner object in the active scene and runs routines on it, while TimeManager's waits
 * and MethodSequence's delayed calls are timed in game time. The tests set time scale and frame
 * length, run a number of frames and see which steps have happened. The runner is an ordinary
 * scene object, so its routines end when it is destroyed, when its scene is unloaded or when the
 * engine quits.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kit/MethodSequence.h"
#include "kit/StaticCoroutine.h"
#include "kit/TimeManager.h"
#include "platform/core/Errors.h"
#include "platform/core/Time.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/TempContentRoot.h"

namespace {

using Vek::MethodSequence;
using Vek::StaticCoroutine;
using Vek::TimeManager;

// Counts its steps: one at once, then one per frame until stopped or `steps` are done.
Routine CountSteps(int* counter, int steps) {
    for (int i = 0; i < steps; ++i) {
        // Counts before waiting, so after a start and n frames the counter stands at n + 1, up to
        // the given number of steps. The routine itself ends one frame after its last count.
        ++*counter;
        co_await NextFrame{};
    }
}

// Notes the frame in which it went past each wait on the handle.
Routine AwaitHandle(float seconds, std::vector<int>* frames) {
    // Both notes hold the same frame number when the wait was already over.
    frames->push_back(Time::frameCount);
    co_await TimeManager::Wait(seconds);
    frames->push_back(Time::frameCount);
}

class StaticCoroutineTest : public EngineTest {
  protected:
    std::vector<GameObject*> Runners() {
        std::vector<GameObject*> out;
        for (StaticCoroutine* r : FindObjectsOfType<StaticCoroutine>()) out.push_back(r->gameObject());
        return out;
    }
};

TEST_F(StaticCoroutineTest, BuildMakesOneRunnerOrAdoptsTheSceneOne) {
    StaticCoroutine* runner = StaticCoroutine::Build();
    ASSERT_NE(runner, nullptr);
    EXPECT_EQ(runner->gameObject()->name, "StaticCoroutine");
    EXPECT_EQ(runner->gameObject()->scene(), scene) << "an ordinary object of the active scene";
    EXPECT_EQ(StaticCoroutine::Build(), runner);
    EXPECT_EQ(Runners().size(), 1u);

    // The old runner has to be really gone before another is placed, so a frame is run after
    // Destroy.
    Destroy(runner->gameObject());
    Frames(1);
    StaticCoroutine* placed = Make("Placed")->AddComponent<StaticCoroutine>();
    EXPECT_EQ(StaticCoroutine::Build(), placed) << "a runner already in the scene is found, not duplicated";
    EXPECT_EQ(Runners().size(), 1u);
    EXPECT_EQ(log->entries.size(), 0u);
}

TEST_F(StaticCoroutineTest, StartRunsTheFirstStepAtOnceAndStopEndsTheRoutine) {
    int steps = 0;
    Coroutine handle = StaticCoroutine::Start(CountSteps(&steps, 100));
    EXPECT_EQ(steps, 1);
    EXPECT_FALSE(handle.IsDone());
    Frames(2);
    EXPECT_EQ(steps, 3);
    StaticCoroutine::Stop(handle);
    EXPECT_TRUE(handle.IsDone());
    // Three more frames would raise the count to 6 if the routine were still running.
    Frames(3);
    EXPECT_EQ(steps, 3);
}

TEST_F(StaticCoroutineTest, DelayCallsOnceAfterScaledSeconds) {
    Time::timeScale = 2.0f;
    std::vector<double> calledAt;
    StaticCoroutine::Delay(1.0f, [&] { calledAt.push_back(Time::unscaledTime); });
    // At 60 frames a second and double speed, 29 frames are about 0.97 s of game time, just short
    // of the delay. The 30th completes the second, and the two spare frames below allow for
    // rounding.
    Frames(29);
    EXPECT_TRUE(calledAt.empty());
    Frames(3);
    ASSERT_EQ(calledAt.size(), 1u);
    EXPECT_NEAR(calledAt[0], 0.5, 1.5 / 60.0) << "1 s at double speed is 0.5 s of real time";
    // Another two seconds of game time show that the call does not repeat.
    Frames(60);
    EXPECT_EQ(calledAt.size(), 1u);
}

TEST_F(StaticCoroutineTest, DelayedCallsDieWithTheirSceneAndTheNextSceneGetsANewRunner) {
    TempContentRoot content;
    content.Scene("Game", R"({"objects": []})");
    int oldCalls = 0, newCalls = 0;
    StaticCoroutine::Delay(0.5f, [&] { ++oldCalls; });
    Ref<StaticCoroutine> oldRunner(StaticCoroutine::Build());
    int waitSteps = 0;
    // Far more steps than the frames run here, so the routine can only be done because its runner
    // was destroyed.
    Coroutine wait = StaticCoroutine::Start(CountSteps(&waitSteps, 1000));

    SceneManager::LoadScene("Game");
    Frames(1);
    EXPECT_FALSE(oldRunner);
    EXPECT_TRUE(wait.IsDone());
    // Twice the delay, so the old call would have come by now had it survived the load.
    Seconds(1);
    EXPECT_EQ(oldCalls, 0);

    StaticCoroutine::Delay(0.5f, [&] { ++newCalls; });
    // Build finds the runner that Delay has just made in the new scene.
    ASSERT_NE(StaticCoroutine::Build(), nullptr);
    EXPECT_EQ(StaticCoroutine::Build()->gameObject()->scene()->name, "Game");
    Seconds(1);
    EXPECT_EQ(newCalls, 1);
    EXPECT_EQ(oldCalls, 0);
}

TEST_F(StaticCoroutineTest, QuittingOrDestroyingTheRunnerStopsItsRoutines) {
    int calls = 0;
    StaticCoroutine::Delay(0.2f, [&] { ++calls; });
    Engine::Quit();
    // Longer than the delay of 0.2 s, so a call that was still pending would show up.
    Seconds(0.5);
    EXPECT_EQ(calls, 0);

    StaticCoroutine::Delay(0.2f, [&] { ++calls; });
    // Build returns the runner that holds the delayed call, so this destroys the very object the
    // call depends on.
    DestroyImmediate(StaticCoroutine::Build()->gameObject());
    Seconds(0.5);
    EXPECT_EQ(calls, 0);
}

TEST_F(StaticCoroutineTest, StartByNameFindsTheRunnersRoutines) {
    // Static, so the lambdas can use it without a capture and a registered routine never points to
    // a dead local. It is set to 0 separately because a static keeps its value if the test runs
    // again in the same process.
    static int counted;
    counted = 0;
    StaticCoroutine::AddRoutine("CountOnce", [] { return CountSteps(&counted, 1); });
    StaticCoroutine::AddRoutine<int>("CountSteps", [](int steps) { return CountSteps(&counted, steps); });

    // The single count is made at once, but the routine still waits for the next frame, so it is
    // not done yet.
    EXPECT_FALSE(StaticCoroutine::Start("CountOnce").IsDone());
    EXPECT_EQ(counted, 1);
    // One step now makes the total 2, and two more frames make it 4. The third frame ends the last
    // wait.
    Coroutine three = StaticCoroutine::Start("CountSteps", 3);
    EXPECT_EQ(counted, 2);
    Frames(3);
    EXPECT_TRUE(three.IsDone());
    EXPECT_EQ(counted, 4);
    EXPECT_TRUE(log->entries.empty());

    struct Refused {
        Coroutine handle;
        const char* expected;
    };
    // All four starts are tried while the array is being built, so their messages are already
    // logged when the loop looks for them. An argument must have the registered type: the text "3"
    // is not converted to a number.
    const Refused refused[] = {
        {StaticCoroutine::Start("Missing"),
         "Coroutine 'Missing' couldn't be started: the runner has no routine of that name."},
        {StaticCoroutine::Start("CountSteps"),
         "Coroutine 'CountSteps' couldn't be started: it takes one argument."},
        {StaticCoroutine::Start("CountOnce", 1),
         "Coroutine 'CountOnce' couldn't be started: it takes no argument."},
        {StaticCoroutine::Start("CountSteps", std::string("3")),
         "Coroutine 'CountSteps' couldn't be started: its argument is of another type."},
    };
    for (const Refused& r : refused) {
        EXPECT_FALSE(r.handle) << r.expected;
        EXPECT_EQ(log->Count(LogLevel::Error, r.expected), 1);
    }
    // No refused start has run a step.
    EXPECT_EQ(counted, 4);
}

TEST_F(StaticCoroutineTest, WaitOfZeroIsAlreadyFinishedSoTheWaiterLosesNoFrame) {
    // A negative time counts as zero.
    for (float seconds : {0.0f, -1.0f}) {
        EXPECT_TRUE(TimeManager::Wait(seconds).IsDone()) << seconds;
        EXPECT_TRUE(TimeManager::WaitFixed(seconds).IsDone()) << seconds;
    }
    Frames(1);
    std::vector<int> frames;
    StaticCoroutine::Start(AwaitHandle(0.0f, &frames));
    // No frame has run since Start, so two notes prove that the routine passed the wait within the
    // call.
    ASSERT_EQ(frames.size(), 2u);
    EXPECT_EQ(frames[0], frames[1]);
}

TEST_F(StaticCoroutineTest, WaitCountsScaledFrameTime) {
    HeadlessBackend::frameSeconds = 0.125f;  // exact in binary, so the sums are too
    Time::timeScale = 0.5f;
    Coroutine wait = TimeManager::Wait(0.5f);
    // Each frame adds 0.125 x 0.5 = 0.0625 s of game time: 7 frames give 0.4375 s, and the 8th
    // reaches 0.5 s.
    Frames(7);
    EXPECT_FALSE(wait.IsDone());
    Frames(1);
    EXPECT_TRUE(wait.IsDone()) << "0.5 s of game time at half speed: 8 frames of 0.125 s";

    Time::timeScale = 0.0f;
    Coroutine frozen = TimeManager::Wait(0.01f);
    // Fixed steps stand still as well when game time does.
    Coroutine frozenFixed = TimeManager::WaitFixed(0.01f);
    Frames(100);
    EXPECT_FALSE(frozen.IsDone()) << "never ends while the time scale is 0";
    EXPECT_FALSE(frozenFixed.IsDone());
}

TEST_F(StaticCoroutineTest, WaitFixedCountsFixedSteps) {
    Time::fixedDeltaTime = 1.0f / 64.0f;
    HeadlessBackend::frameSeconds = 1.0f / 64.0f;  // one fixed step per frame
    // Four steps of 1/64 s, one per frame, so it is still open after three frames. Powers of two
    // keep the sums exact.
    Coroutine wait = TimeManager::WaitFixed(4.0f / 64.0f);
    Frames(3);
    EXPECT_FALSE(wait.IsDone());
    Frames(1);
    EXPECT_TRUE(wait.IsDone());

    HeadlessBackend::frameSeconds = 4.0f / 64.0f;  // four fixed steps in one frame
    // Eight steps at four per frame take two frames.
    Coroutine many = TimeManager::WaitFixed(8.0f / 64.0f);
    Frames(1);
    EXPECT_FALSE(many.IsDone());
    Frames(1);
    EXPECT_TRUE(many.IsDone());
}

TEST_F(StaticCoroutineTest, MethodSequenceCallsEachPairItsDelayAfterThePrevious) {
    HeadlessBackend::frameSeconds = 0.125f;
    std::vector<std::pair<std::string, double>> calls;
    // The name is copied into the returned function because the parameter is gone when the call
    // finally runs; the list is taken by reference and outlives the two seconds below.
    auto call = [&](std::string name) { return [&calls, name] { calls.emplace_back(name, Time::time); }; };
    MethodSequence sequence;
    sequence.AddMethodAndDelay(0.25f, call("a"))
        .AddMethodAndDelay(0.5f, call("b"))
        .AddMethodAndDelay(0.0f, call("c"));
    ASSERT_EQ(sequence.delays(), (std::vector<float>{0.25f, 0.5f, 0.0f}));
    sequence.DelayedLoop();
    Seconds(2);
    // Delays add up: a at 0.25, b at 0.25 + 0.5 = 0.75. For c the delay of 0 costs one frame of
    // 0.125 s, which gives 0.875.
    const std::vector<std::pair<std::string, double>> expected = {{"a", 0.25}, {"b", 0.75}, {"c", 0.875}};
    EXPECT_EQ(calls, expected) << "a zero delay still waits for the next frame";
    // One past the last of three entries, which is why starting again throws. An empty sequence is
    // in that state from the beginning.
    EXPECT_EQ(sequence.currentIndex(), 3);
    EXPECT_THROW(sequence.DelayedLoop(), IndexOutOfRangeError) << "a finished sequence cannot be restarted";
    EXPECT_THROW(MethodSequence().DelayedLoop(), IndexOutOfRangeError);
}

TEST_F(StaticCoroutineTest, TemporaryMethodSequenceRunsToItsEnd) {
    int calls = 0;
    // The temporary is destroyed at the end of this statement, before the first delay has passed,
    // so the pending calls must not depend on the object itself.
    MethodSequence()
        .AddMethodAndDelay(0.1f, [&] { ++calls; })
        .AddMethodAndDelay(0.1f, [&] { ++calls; })
        .DelayedLoop();
    Seconds(1);
    EXPECT_EQ(calls, 2);
}

}  // namespace
