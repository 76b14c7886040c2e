/*
 * Drives a StateMachine with states that write each call into one ordered log, so the tests can
 * compare the exact sequence of exits, announcements, entries and ticks. The fixture adds a
 * listener that writes the announced number into the same log. Several tests register states, set
 * one, clear the log and then check what the next SetState or Tick adds. Between them they fix how
 * numbers are given out, which transition wins and what happens with unknown, unregistered or
 * missing states.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "kit/StateMachine.h"

using Vek::IState;
using Vek::State;
using Vek::StateMachine;

namespace {

// Records every call the machine makes, as "name:Call", into a log shared by one test's states.
class RecordingState : public IState {
  public:
    RecordingState(std::string stateName, std::vector<std::string>& sharedLog)
        : name(std::move(stateName)), log(sharedLog) {}
    void Tick(StateMachine&) override { log.push_back(name + ":Tick"); }
    void EnterState(StateMachine&) override { log.push_back(name + ":Enter"); }
    void ExitState(StateMachine&) override { log.push_back(name + ":Exit"); }
    void OnInteract(StateMachine&) override { log.push_back(name + ":Interact"); }

  private:
    std::string name;
    std::vector<std::string>& log;
};

// Distinct classes, because transitions are keyed by class.
class IdleState : public RecordingState {
    using RecordingState::RecordingState;
};
class RunState : public RecordingState {
    using RecordingState::RecordingState;
};
class JumpState : public RecordingState {
    using RecordingState::RecordingState;
};

class StateMachineTest : public ::testing::Test {
  protected:
    void SetUp() override {
        machine.OnStateChange.AddListener([this](int id) { log.push_back("change " + std::to_string(id)); });
    }

    // Declared before the states because they keep a reference to it; members are destroyed in
    // reverse order, so the log outlives the fixture's hold on them.
    std::vector<std::string> log;
    StateMachine machine;
    std::shared_ptr<IState> idle = std::make_shared<IdleState>("idle", log);
    std::shared_ptr<IState> run = std::make_shared<RunState>("run", log);
    std::shared_ptr<IState> jump = std::make_shared<JumpState>("jump", log);
};

TEST_F(StateMachineTest, StatesAreNumberedInRegistrationOrder) {
    machine.AddState(idle);
    machine.AddState(run);
    machine.AddStates({jump});

    EXPECT_EQ(machine.FindStateID(idle), 0);
    EXPECT_EQ(machine.FindStateID(run), 1);
    EXPECT_EQ(machine.FindStateID(jump), 2);
    EXPECT_EQ(machine.GetState(2), jump);
    EXPECT_EQ(machine.GetState(3), nullptr);
    // The lookup goes by object and not by class: another IdleState is registered, yet this one
    // gives -1.
    EXPECT_EQ(machine.FindStateID(std::make_shared<IdleState>("stranger", log)), -1);
}

TEST_F(StateMachineTest, PreparedRecordsKeepTheirOwnNumbers) {
    machine.AddStates(std::vector<State>{{run, 7}, {idle, 3}});
    machine.AddState(jump);  // numbered by count, not by the largest number

    EXPECT_EQ(machine.FindStateID(run), 7);
    EXPECT_EQ(machine.FindStateID(idle), 3);
    EXPECT_EQ(machine.FindStateID(jump), 2);
    // 3 is the number stored in the record for idle, not a position; with three states the
    // positions would end at 2.
    machine.SetState(3);
    EXPECT_EQ(machine.GetCurrentState(), idle);
}

TEST_F(StateMachineTest, FirstSetStateEntersWithoutExiting) {
    machine.AddStates({idle, run});
    EXPECT_EQ(machine.GetCurrentState(), nullptr);
    // 0 is also the number of the first registered state, so this value alone does not tell
    // whether a state is set; GetCurrentState does.
    EXPECT_EQ(machine.GetCurrentStateID(), 0);
    EXPECT_FALSE(machine.CurrentStateType().has_value());

    machine.SetState(run);

    EXPECT_EQ(log, (std::vector<std::string>{"change 1", "run:Enter"}));
    EXPECT_EQ(machine.GetCurrentStateID(), 1);
    EXPECT_EQ(machine.CurrentStateType(), std::type_index(typeid(RunState)));
}

TEST_F(StateMachineTest, ChangingStateExitsAnnouncesThenEnters) {
    machine.AddStates({idle, run});
    machine.SetState(idle);
    log.clear();

    machine.SetState(run);

    EXPECT_EQ(log, (std::vector<std::string>{"idle:Exit", "change 1", "run:Enter"}));
}

TEST_F(StateMachineTest, SettingTheCurrentStateReentersOnlyWithRestart) {
    machine.AddStates({idle});
    machine.SetState(idle);
    log.clear();

    // The same state given by object and then by number; neither call leaves a trace without the
    // restart flag.
    machine.SetState(idle);
    machine.SetState(0);
    EXPECT_TRUE(log.empty());

    machine.SetState(idle, true);
    EXPECT_EQ(log, (std::vector<std::string>{"idle:Exit", "change 0", "idle:Enter"}));
}

TEST_F(StateMachineTest, UnknownNumberChangesNothing) {
    machine.AddStates({idle});
    machine.SetState(idle);
    log.clear();

    machine.SetState(5);
    machine.SetState(-1, true);

    EXPECT_TRUE(log.empty());
    EXPECT_EQ(machine.GetCurrentState(), idle);
}

TEST_F(StateMachineTest, UnregisteredStateBecomesCurrentWithNumberMinusOne) {
    machine.AddStates({idle});
    // Unlike an unknown number, an unregistered object is accepted: it is entered, and -1 is
    // announced and reported as its number.
    machine.SetState(run);

    EXPECT_EQ(machine.GetCurrentState(), run);
    EXPECT_EQ(machine.GetCurrentStateID(), -1);
    EXPECT_EQ(log, (std::vector<std::string>{"change -1", "run:Enter"}));
}

TEST_F(StateMachineTest, TickTakesTheTransitionThenTicksTheNewState) {
    bool moving = false;
    machine.AddStates({idle, run});
    machine.AddTransition(idle, run, [&] { return moving; });
    machine.SetState(idle);
    log.clear();

    machine.Tick();
    EXPECT_EQ(log, (std::vector<std::string>{"idle:Tick"}));

    log.clear();
    moving = true;
    // Transitions are checked before the tick, so idle is left without a last Tick and run gets
    // its first one in the same call.
    machine.Tick();
    EXPECT_EQ(log, (std::vector<std::string>{"idle:Exit", "change 1", "run:Enter", "run:Tick"}));
}

TEST_F(StateMachineTest, TransitionsAreSharedByStatesOfOneClass) {
    auto otherIdle = std::make_shared<IdleState>("otherIdle", log);
    machine.AddStates({idle, otherIdle, run});
    // Added for idle but taken from otherIdle, since both are IdleState objects; run was
    // registered third, hence "change 2".
    machine.AddTransition(idle, run, [] { return true; });
    machine.SetState(otherIdle);
    log.clear();

    machine.Tick();

    EXPECT_EQ(machine.GetCurrentState(), run);
    EXPECT_EQ(log, (std::vector<std::string>{"otherIdle:Exit", "change 2", "run:Enter", "run:Tick"}));
}

TEST_F(StateMachineTest, FirstTrueTransitionInInsertionOrderWins) {
    machine.AddStates({idle, run, jump});
    machine.AddTransition(idle, run, [] { return false; });
    machine.AddTransition(idle, jump, [] { return true; });
    machine.AddTransition(idle, run, [] { return true; });
    machine.SetState(idle);

    machine.Tick();

    EXPECT_EQ(machine.GetCurrentState(), jump);
}

TEST_F(StateMachineTest, AnyStateTransitionWinsOverTheStatesOwn) {
    machine.AddStates({idle, run, jump});
    machine.AddTransition(idle, run, [] { return true; });
    // Added after idle's own transition, so its win comes from being an any-state transition and
    // not from insertion order.
    machine.AddAnyTransition(jump, [] { return true; });
    machine.SetState(idle);

    machine.Tick();

    EXPECT_EQ(machine.GetCurrentState(), jump);
}

TEST_F(StateMachineTest, AnyStateTransitionToTheCurrentStateDoesNotReenter) {
    machine.AddStates({idle, jump});
    machine.AddAnyTransition(jump, [] { return true; });
    machine.SetState(idle);
    // This tick moves the machine to jump. The condition stays true afterwards, so the later ticks
    // show that a transition to the state already current causes neither an exit nor an entry.
    machine.Tick();
    log.clear();

    machine.Tick();
    machine.Tick();

    EXPECT_EQ(log, (std::vector<std::string>{"jump:Tick", "jump:Tick"}));
}

TEST_F(StateMachineTest, StateWithoutTransitionsOnlyTicks) {
    machine.AddStates({idle, run});
    machine.AddTransition(idle, run, [] { return true; });
    machine.SetState(run);
    log.clear();

    machine.Tick();

    EXPECT_EQ(log, (std::vector<std::string>{"run:Tick"}));
}

TEST_F(StateMachineTest, TransitionAddedForTheCurrentClassIsTakenAtOnce) {
    machine.AddStates({idle, run});
    // Entered while its class has no transitions. A machine that kept the empty set found on entry
    // would miss the one added next.
    machine.SetState(idle);
    machine.AddTransition(idle, run, [] { return true; });

    machine.Tick();

    EXPECT_EQ(machine.GetCurrentState(), run);
}

TEST_F(StateMachineTest, TickWithoutStateDoesNothing) {
    EXPECT_NO_THROW(machine.Tick());
    EXPECT_TRUE(log.empty());
}

TEST_F(StateMachineTest, MissingPartsAreRefusedWhereTheyAreGiven) {
    // Each of these three calls throws while the transition is being added, so a missing state or
    // condition does not wait to surface in a later Tick.
    EXPECT_THROW(machine.AddTransition(nullptr, run, [] { return true; }), NullReferenceError);
    EXPECT_THROW(machine.AddTransition(idle, nullptr, [] { return true; }), NullReferenceError);
    EXPECT_THROW(machine.AddAnyTransition(run, nullptr), NullReferenceError);
    machine.SetState(idle);
    // The null state is refused before the current one is replaced, so idle stays current.
    EXPECT_THROW(machine.SetState(std::shared_ptr<IState>(), true), NullReferenceError);
    EXPECT_EQ(machine.GetCurrentState(), idle);
}

}  // namespace
