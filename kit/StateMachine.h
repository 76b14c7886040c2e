// A small finite-state machine that its owner ticks once per frame.
//
// States are objects implementing IState, numbered in registration order. Transitions are guarded by
// predicates and keyed by the class of their source state: every state of one class shares them.
// Transitions added with AddAnyTransition are tried first, from every state. Every change of state is
// announced through OnStateChange with the new state's number (-1 for a state never registered).
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "kit/MulticastEvent.h"

namespace Vek {

class StateMachine;

// One state of a StateMachine.
class IState {
  public:
    virtual ~IState() = default;
    // Once per StateMachine::Tick while this state is current, after any transition.
    virtual void Tick(StateMachine& machine) = 0;
    // When this state becomes current.
    virtual void EnterState(StateMachine& machine) = 0;
    // When this state stops being current.
    virtual void ExitState(StateMachine& machine) = 0;
    // Never called by the machine; for the owner's own use.
    virtual void OnInteract(StateMachine& machine) = 0;
};

// What an owner of a machine with states of type T offers; the kit declares it only.
template <typename T>
class IStateMachine {
  public:
    virtual ~IStateMachine() = default;
    // Registers the owner's states with its machine.
    virtual void RegisterState() = 0;
    // Switches the owner's machine to the given state.
    virtual void SetSpecificState(T specificState) = 0;
};

// A registered state with its number.
struct State {
    std::shared_ptr<IState> _state;
    int _id = 0;
};

class StateMachine {
  public:
    // A guarded move to a state.
    struct Transition {
        const std::function<bool()> Condition;
        const std::shared_ptr<IState> To;
    };

    // Raised on every change of state with the new state's number.
    Events::MulticastEvent<void(int)> OnStateChange;

    // Registers a state with number = the number of states registered so far.
    void AddState(std::shared_ptr<IState> state);
    // AddState for each, in order.
    void AddStates(const std::vector<std::shared_ptr<IState>>& states);
    // Registers a prepared record with its own number.
    void AddState(const State& state);
    // AddState for each record, in order.
    void AddStates(const std::vector<State>& states);

    // Adds a transition to `to`, taken from every state of from's class while predicate holds.
    void AddTransition(const std::shared_ptr<IState>& from, std::shared_ptr<IState> to,
                       std::function<bool()> predicate);
    // Adds a transition to `state`, tried from every state before the current state's own.
    void AddAnyTransition(std::shared_ptr<IState> state, std::function<bool()> predicate);

    // Makes state current: exits the old one, announces, enters the new one. Setting the current state
    // again does nothing unless restartState is true. A null state throws NullReferenceError.
    void SetState(const std::shared_ptr<IState>& state, bool restartState = false);
    // SetState with the first registered state of that number; nothing when no state has it.
    void SetState(int stateID, bool restartState = false);

    // Takes the first transition whose condition holds, then ticks the current state.
    void Tick();

    // The current state, or null before the first SetState.
    const std::shared_ptr<IState>& GetCurrentState() const { return _currentState; }
    // Number of the current state; 0 at creation, -1 when the current state is not registered.
    int GetCurrentStateID() const { return _currentStateID; }
    // Class of the current state, or none before the first SetState.
    std::optional<std::type_index> CurrentStateType() const;

    // Number of the first registered record holding state, or -1.
    int FindStateID(const std::shared_ptr<IState>& state) const;
    // State of the first registered record with that number, or null.
    std::shared_ptr<IState> GetState(int stateID) const;

  private:
    // The transition to take this tick, or null.
    const Transition* FindTransition() const;

    std::shared_ptr<IState> _currentState;
    int _currentStateID = 0;
    std::vector<State> _states;
    std::unordered_map<std::type_index, std::vector<Transition>> _transitions;
    const std::vector<Transition>* _currentTransitions = &EmptyTransitions;
    std::vector<Transition> _anyTransitions;

    static const std::vector<Transition> EmptyTransitions;
};

}  // namespace Vek
