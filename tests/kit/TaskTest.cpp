/*
 * Checks the life of a coroutine-driven task: when it ticks, how it ends, and which events it
 * raises on a natural end, a stop, an abort, a thrown error or a scene load. Small routines count
 * their steps through references, and the fixture's listeners append to shared event and tick
 * lists, so a test can compare the order of events with the steps taken. Time moves when a test
 * asks for frames or seconds, which makes the expected counts exact. Whether listeners are
 * attached before or after the first step decides if its tick shows up in the lists.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "kit/Task.h"
#include "kit/TaskExtensions.h"
#include "kit/TaskManager.h"
#include "kit/TimeManager.h"
#include "platform/content/Content.h"
#include "platform/core/Time.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/TempContentRoot.h"

using Vek::Tween::Task;
using Vek::Tween::TaskExtensions;
using Vek::Tween::TaskManager;

namespace {

// Asks for the next frame `waits` times, counting the steps it takes, then ends.
Routine WaitFrames(int waits, int& steps) {
    // The coroutine keeps a reference to the caller's counter, so the counter must outlive the
    // task. With waits = 3 there are three steps that ask for a frame and a last one that ends,
    // leaving steps at 4; with waits = 0 the whole routine is one step.
    for (int i = 0; i < waits; ++i) {
        ++steps;
        co_await NextFrame{};
    }
    ++steps;
}

// Waits two seconds once; `after` shows whether it was advanced past that wait.
Routine LongWait(bool& after) {
    co_await WaitForSeconds{2.0f};
    after = true;
    co_await NextFrame{};
}

// Has no end of its own, so a test using it has to stop or abort the task, or load a scene.
Routine Forever(int& steps) {
    for (;;) {
        ++steps;
        co_await NextFrame{};
    }
}

// The first advance reaches the wait and counts as a good step; the throw comes a frame later, so
// one tick precedes the failure.
Routine FailsOnSecondStep() {
    co_await NextFrame{};
    throw std::runtime_error("broken step");
}

// gtest builds a new fixture object per test, so the lists start empty and the counter at zero.
class TaskTest : public EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        Frames(1);  // so the frame time that ticks add up is not zero
    }

    // Records the task's events as "tick", "complete", "finished manual" / "finished natural".
    void Observe(const std::shared_ptr<Task>& task) {
        // Listeners hear just what happens after they are added. A task that starts inside Create
        // has made its first step by then, so that tick is missing from the lists; tests that need
        // it create with autoStart off and call Start afterwards.
        task->OnTick.AddListener([this](float time) {
            events.push_back("tick");
            ticks.push_back(time);
        });
        task->OnComplete.AddListener([this] { events.push_back("complete"); });
        task->Finished.AddListener(
            [this](bool manual) { events.push_back(manual ? "finished manual" : "finished natural"); });
    }

    std::vector<std::string> events;
    std::vector<float> ticks;
    int steps = 0;
};

TEST_F(TaskTest, NaturalEndTicksEachStepThenCompletesThenFinishes) {
    // Started by hand after subscribing: with autoStart and no delay the first step, and its tick, run
    // inside the call.
    auto task = Task::Create(WaitFrames(3, steps), false);
    Observe(task);
    EXPECT_FALSE(task->Running());
    task->Start();
    EXPECT_TRUE(task->Running());
    // More frames than the three waits need, so anything raised after the end would show up too.
    Frames(5);
    EXPECT_EQ(events, (std::vector<std::string>{"tick", "tick", "tick", "complete", "finished natural"}));
    ASSERT_EQ(ticks.size(), 3u);
    const float frame = 1.0f / 60.0f;
    EXPECT_NEAR(ticks[0], frame, 1e-6);
    EXPECT_NEAR(ticks[1], 2 * frame, 1e-6);
    EXPECT_NEAR(ticks[2], 3 * frame, 1e-6);
    // Four steps but three ticks: the step in which the routine returns leads to complete instead
    // of a tick.
    EXPECT_EQ(steps, 4);
    EXPECT_FALSE(task->Running());
}

TEST_F(TaskTest, StopLetsThePendingWaitRunOutThenReportsManual) {
    bool after = false;
    // With the default autoStart the routine is already inside its two-second wait when Create
    // returns.
    auto task = Task::Create(LongWait(after));
    events.clear();
    Observe(task);
    Frames(1);
    task->Stop();
    EXPECT_FALSE(task->Running());
    // One frame plus 1.5 s falls short of the two-second wait; the further 1.0 s below brings the
    // total to about 2.5 s, past its end.
    Seconds(1.5);
    EXPECT_TRUE(events.empty()) << "the wait already asked for runs out first";
    Seconds(1.0);
    EXPECT_EQ(events, (std::vector<std::string>{"complete", "finished manual"}));
    EXPECT_FALSE(after) << "a stopped routine is not advanced again";
}

TEST_F(TaskTest, AbortRaisesNothing) {
    bool after = false;
    auto task = Task::Create(LongWait(after));
    Observe(task);
    task->Abort();
    // Outlasts the two-second wait, so a late report like the one Stop gives would be seen here.
    Seconds(3.0);
    EXPECT_TRUE(events.empty());
    EXPECT_FALSE(after);
}

TEST_F(TaskTest, PauseHoldsTheRoutineAndTheElapsedTime) {
    auto task = Task::Create(Forever(steps));
    Observe(task);
    Frames(2);
    task->Pause();
    EXPECT_TRUE(task->Paused());
    Frames(1);  // the wrapper resumes from the wait already asked for, but holds the routine
    const int heldAt = steps;
    const size_t ticksAtPause = ticks.size();
    Frames(10);
    EXPECT_EQ(steps, heldAt);
    EXPECT_EQ(ticks.size(), ticksAtPause);
    task->Unpause();
    Frames(1);
    EXPECT_EQ(steps, heldAt + 1);
    ASSERT_EQ(ticks.size(), ticksAtPause + 1);
    // The last tick is the one after Unpause. Had the eleven paused frames counted, the gap would
    // be about 0.2 s instead of one frame.
    EXPECT_NEAR(ticks.back() - ticks[ticksAtPause - 1], 1.0f / 60.0f, 1e-6)
        << "paused frames are not counted";
    task->Abort();
}

// A delayed task that was stopped still reaches its start, and there reports complete and a manual
// finish without taking a step. An aborted one drops out with no report.
TEST_F(TaskTest, StopOrAbortBeforeTheDeferredStartKeepsTheRoutineFromRunning) {
    int stoppedSteps = 0;
    auto stopped = Task::Create(WaitFrames(2, stoppedSteps), true, 0.1f);
    Observe(stopped);
    EXPECT_FALSE(stopped->Running()) << "not running until the deferred start fires";
    stopped->Stop();

    int abortedSteps = 0;
    auto aborted = Task::Create(WaitFrames(2, abortedSteps), true, 0.1f);
    aborted->OnComplete.AddListener([this] { events.push_back("aborted complete"); });
    aborted->Abort();

    Seconds(0.05);
    EXPECT_TRUE(events.empty()) << "the stop is reported when the deferred start fires";
    // Brings the total to about 0.25 s, well past both 0.1 s delays.
    Seconds(0.2);
    EXPECT_EQ(stoppedSteps, 0);
    EXPECT_EQ(abortedSteps, 0);
    EXPECT_FALSE(stopped->Running());
    EXPECT_FALSE(aborted->Running());
    EXPECT_EQ(events, (std::vector<std::string>{"complete", "finished manual"}));
}

TEST_F(TaskTest, DelayIsCountedInFixedSteps) {
    Time::fixedDeltaTime = 0.1f;
    auto task = Task::Create(WaitFrames(0, steps), true, 0.35f);
    // Makes a frame as long as a fixed step, so each frame holds one. The 0.35 s delay is not over
    // after three steps (0.3 s) but is after the fourth (0.4 s).
    HeadlessBackend::frameSeconds = 0.1f;
    Frames(3);
    EXPECT_EQ(steps, 0);
    Frames(1);
    EXPECT_EQ(steps, 1) << "started on the fourth fixed step";
}

// Without a routine there is no step and so no tick, and the end is raised inside Start, before
// any frame passes.
TEST_F(TaskTest, TaskWithoutRoutineEndsAtOnceWhenStarted) {
    auto task = Task::Create();
    Observe(task);
    task->Start();
    EXPECT_EQ(events, (std::vector<std::string>{"complete", "finished natural"}));
    EXPECT_FALSE(task->Running());
}

TEST_F(TaskTest, InitializeReplacesTheRoutine) {
    auto task = Task::Create();
    Observe(task);
    bool after = false;
    // The first tick in the expected list comes from this call, as the listeners are already
    // attached and the routine takes its first step at once.
    task->Initialize(LongWait(after), false, true);
    EXPECT_TRUE(task->Running());
    int second = 0;
    task->Initialize(WaitFrames(1, second), true, false);
    EXPECT_FALSE(task->Running()) << "not started without autoStart";
    task->Start();
    Frames(2);
    EXPECT_EQ(second, 2);
    EXPECT_EQ(events, (std::vector<std::string>{"tick", "tick", "complete", "finished natural"}));
    // Outlasts the replaced routine's two-second wait. Its stop is reported at that point, after
    // the new routine's natural end, so listeners hear from both runs.
    Seconds(2.5);
    EXPECT_EQ(events.back(), "finished manual") << "the replaced state still reports its stop";
    EXPECT_FALSE(after);
}

TEST_F(TaskTest, EverySubscriberIsCalledInOrderEvenWhenNobodyHoldsTheTask) {
    std::vector<int> order;
    {
        // The handle goes out of scope while the routine still has waits ahead, so the run itself
        // has to keep the task alive for the listeners to be reached.
        auto task = Task::Create(WaitFrames(2, steps));
        for (int i = 0; i < 3; ++i) task->OnComplete.AddListener([&order, i] { order.push_back(i); });
    }
    Frames(3);
    EXPECT_EQ(order, (std::vector<int>{0, 1, 2}));
}

TEST_F(TaskTest, WaitsOnOtherRoutinesArePassedThrough) {
    // The counter is a parameter and not a capture: the lambda object dies with this statement,
    // while the coroutine frame keeps its own copy of the parameters, here a reference to the
    // fixture member.
    auto task = Task::Create(
        [](int& count) -> Routine {
            co_await Vek::TimeManager::Wait(0.5f);
            ++count;
        }(steps),
        false);
    Observe(task);
    task->Start();
    Seconds(0.45);
    EXPECT_EQ(steps, 0);
    Seconds(0.1);
    EXPECT_EQ(steps, 1);
    // The half-second wait counts as one step however many frames it spans, hence a single tick.
    EXPECT_EQ(events, (std::vector<std::string>{"tick", "complete", "finished natural"}));
}

TEST_F(TaskTest, FailingStepIsLoggedAndEndsSilently) {
    auto task = Task::Create(FailsOnSecondStep(), false);
    Observe(task);
    task->Start();
    Frames(3);
    EXPECT_EQ(log->Count(LogLevel::Error, "broken step"), 1);
    // The one tick belongs to the step before the throw; neither complete nor finished follows a
    // failure.
    EXPECT_EQ(events, (std::vector<std::string>{"tick"}));
    EXPECT_FALSE(task->Running()) << "a failed task has ended";
}

TEST_F(TaskTest, RunnerIsAnOrdinarySceneObjectMadeOnDemand) {
    auto task = Task::Create(Forever(steps));
    GameObject* runner = GameObject::Find("TaskManager");
    ASSERT_NE(runner, nullptr);
    EXPECT_EQ(runner->GetComponent<TaskManager>(), TaskManager::singleton.TryGet());
    EXPECT_EQ(runner->transform()->parent(), nullptr);
    task->Abort();
}

// Scene loads, with a scratch content folder standing in for the shipped one.
class TaskSceneTest : public TaskTest {
  protected:
    void SetUp() override {
        TaskTest::SetUp();
        content = std::make_unique<TempContentRoot>(R"(["Next"])");
        content->Scene("Next", R"({"objects": []})");
    }
    void TearDown() override {
        // Undone in the reverse order of SetUp, so the scratch content goes while the engine
        // fixture still stands.
        content.reset();
        TaskTest::TearDown();
    }
    std::unique_ptr<TempContentRoot> content;
};

TEST_F(TaskSceneTest, SceneLoadEndsRunningTasksWithoutAnyCallback) {
    auto task = Task::Create(Forever(steps));
    Observe(task);
    SceneManager::LoadScene("Next");
    Frames(1);
    // The load takes effect in the frame above. Clearing here drops the ticks up to then, so an
    // event found later must have come after the load.
    events.clear();
    const int stepsAtLoad = steps;
    Frames(5);
    EXPECT_EQ(steps, stepsAtLoad);
    EXPECT_TRUE(events.empty());
    EXPECT_FALSE(TaskManager::singleton);

    int fresh = 0;
    auto next = Task::Create(WaitFrames(1, fresh));
    Frames(2);
    EXPECT_EQ(fresh, 2) << "the next task makes a runner in the new scene";
    EXPECT_NE(GameObject::Find("TaskManager"), nullptr);
}

TEST_F(TaskTest, ResetAndStartStopsTheHeldTaskAndStoresTheNewOne) {
    std::shared_ptr<Task> variable;
    auto first = Task::Create(Forever(steps));
    TaskExtensions::ResetAndStart(variable, first);
    EXPECT_EQ(variable, first) << "an empty variable only stores";
    EXPECT_TRUE(first->Running());
    // Attached after the first step, and the stop below comes before the next frame, so no tick is
    // expected.
    Observe(first);

    auto replacement = Task::Create();
    TaskExtensions::ResetAndStart(variable, replacement);
    EXPECT_EQ(variable, replacement);
    EXPECT_FALSE(first->Running());
    EXPECT_FALSE(replacement->Running()) << "the new task is not started";
    // The stopped task still has a one-frame wait pending and reports its stop when that runs out.
    Frames(1);
    EXPECT_EQ(events, (std::vector<std::string>{"complete", "finished manual"}));
}

}  // namespace
