/*
 * Keeps one current state and moves it along guarded transitions. A tick searches the any
 * transitions, then the list cached for the current state's class, switches through SetState if a
 * condition holds, and then ticks whichever state is current. The cached list pointer is refreshed
 * by each switch, and by AddTransition when it adds to the current class. States and conditions
 * may call back into the machine, so the code holds its own references to states across such
 * calls.
 */
#include "kit/StateMachine.h"

#include "platform/core/Errors.h"

namespace Vek {

const std::vector<StateMachine::Transition> StateMachine::EmptyTransitions;

namespace {

// A transition without a target or a condition would only fail later, inside some Tick.
void RequireTransitionParts(const std::shared_ptr<IState>& to, const std::function<bool()>& predicate) {
    if (!to) throw NullReferenceError("A transition needs a target state");
    if (!predicate) throw NullReferenceError("A transition needs a condition");
}

// Transitions are keyed by the dynamic class of a state.
std::type_index ClassOf(const IState& state) {
    return typeid(state);
}

}  // namespace

void StateMachine::AddState(std::shared_ptr<IState> state) {
    // The number comes from the count, not from the numbers in use: after one prepared record with
    // number 5, the next state gets 1.
    const int id = static_cast<int>(_states.size());
    _states.push_back(State{std::move(state), id});
}

void StateMachine::AddStates(const std::vector<std::shared_ptr<IState>>& states) {
    for (const auto& state : states) AddState(state);
}

void StateMachine::AddState(const State& state) {
    _states.push_back(state);
}

void StateMachine::AddStates(const std::vector<State>& states) {
    for (const State& state : states) AddState(state);
}

void StateMachine::AddTransition(const std::shared_ptr<IState>& from, std::shared_ptr<IState> to,
                                 std::function<bool()> predicate) {
    if (!from) throw NullReferenceError("A transition needs a source state");
    RequireTransitionParts(to, predicate);
    const std::type_index fromType = ClassOf(*from);
    // The address of a mapped vector survives a rehash of the unordered_map, so
    // _currentTransitions can keep pointing at one list while other classes are added.
    auto& list = _transitions[fromType];
    list.push_back(Transition{std::move(predicate), std::move(to)});
    // The current state's class may have had no list until now.
    if (_currentState && ClassOf(*_currentState) == fromType) _currentTransitions = &list;
}

void StateMachine::AddAnyTransition(std::shared_ptr<IState> state, std::function<bool()> predicate) {
    RequireTransitionParts(state, predicate);
    _anyTransitions.push_back(Transition{std::move(predicate), std::move(state)});
}

void StateMachine::SetState(const std::shared_ptr<IState>& state, bool restartState) {
    if (state == _currentState && !restartState) return;
    if (!state) throw NullReferenceError("SetState needs a state");

    // Keep the new state alive even if an ExitState drops the caller's last reference.
    std::shared_ptr<IState> next = state;
    if (_currentState) _currentState->ExitState(*this);

    // The current state, its number and its list are in place before the listeners and EnterState
    // run, so both find the machine already switched.
    _currentState = next;
    _currentStateID = FindStateID(next);
    auto found = _transitions.find(ClassOf(*next));
    _currentTransitions = found != _transitions.end() ? &found->second : &EmptyTransitions;

    OnStateChange.Invoke(_currentStateID);
    next->EnterState(*this);
}

void StateMachine::SetState(int stateID, bool restartState) {
    std::shared_ptr<IState> state = GetState(stateID);
    if (state) SetState(state, restartState);
}

const StateMachine::Transition* StateMachine::FindTransition() const {
    // Indexed loops: a condition may add transitions, which can move the lists.
    for (size_t i = 0; i < _anyTransitions.size(); ++i) {
        if (_anyTransitions[i].Condition()) return &_anyTransitions[i];
    }
    for (size_t i = 0; i < _currentTransitions->size(); ++i) {
        if ((*_currentTransitions)[i].Condition()) return &(*_currentTransitions)[i];
    }
    return nullptr;
}

void StateMachine::Tick() {
    if (const Transition* transition = FindTransition()) {
        // Copied out first, because ExitState or EnterState may add transitions and so move the
        // vector that transition points into.
        std::shared_ptr<IState> to = transition->To;
        // A transition to the state already current changes nothing here, yet it has ended the
        // search, so later transitions are not tried in this tick.
        SetState(to, false);
    }
    if (_currentState) {
        // The extra reference keeps the state alive if its own Tick switches to another one.
        std::shared_ptr<IState> current = _currentState;
        current->Tick(*this);
    }
}

std::optional<std::type_index> StateMachine::CurrentStateType() const {
    if (!_currentState) return std::nullopt;
    return ClassOf(*_currentState);
}

int StateMachine::FindStateID(const std::shared_ptr<IState>& state) const {
    for (const State& record : _states) {
        if (record._state == state) return record._id;
    }
    return -1;
}

std::shared_ptr<IState> StateMachine::GetState(int stateID) const {
    for (const State& record : _states) {
        if (record._id == stateID) return record._state;
    }
    return nullptr;
}

}  // namespace Vek
