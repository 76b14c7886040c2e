/*
 * Describes to a FieldVisitor how a controller and its parameters, conditions, transitions and
 * states are read and written, and looks states up by name. Links between these parts are plain
 * names, not pointers, so after a read the controller checks that the names its transitions and
 * default state use exist. That check goes through the same lookup that finds the default state.
 */
#include "platform/render/AnimatorController.h"

#include "platform/core/Reflection.h"
#include "platform/core/TypeRegistry.h"

REGISTER_ASSET(AnimatorController);

void AnimatorControllerParameter::Fields(FieldVisitor& v) {
    v("name", name);
    v("type", type);
    v("defaultFloat", defaultFloat);
    v("defaultInt", defaultInt);
    v("defaultBool", defaultBool);
}

void AnimatorCondition::Fields(FieldVisitor& v) {
    v("mode", mode);
    v("parameter", parameter);
    v("threshold", threshold);
}

void AnimatorStateTransition::Fields(FieldVisitor& v) {
    v("destinationState", destinationState);
    v("conditions", conditions);
    v("hasExitTime", hasExitTime);
    v("exitTime", exitTime);
    v("canTransitionToSelf", canTransitionToSelf);
}

void AnimatorState::Fields(FieldVisitor& v) {
    v("name", name);
    v("motion", motion);
    v("speed", speed);
    v("transitions", transitions);
}

// With duplicate names the first state in the list wins. The pointer refers into the states
// vector, so adding or removing states can leave it dangling.
const AnimatorState* AnimatorController::FindState(const std::string& stateName) const {
    for (const AnimatorState& s : states)
        if (s.name == stateName) return &s;
    return nullptr;
}

// A non-empty name that matches no state gives null; the first state is used only when the name is
// empty.
const AnimatorState* AnimatorController::DefaultState() const {
    if (!defaultState.empty()) return FindState(defaultState);
    return states.empty() ? nullptr : &states.front();
}

namespace {
bool HasParameter(const AnimatorController& c, const std::string& name) {
    for (auto& p : c.parameters)
        if (p.name == name) return true;
    return false;
}

// Reports each unknown name at its own position below path, so the second condition of the first
// transition is reported under path/0/conditions/1/parameter.
void CheckTransitions(const AnimatorController& c, const std::vector<AnimatorStateTransition>& list,
                      const std::string& path, FieldVisitor& v) {
    for (size_t i = 0; i < list.size(); ++i) {
        std::string at = path + "/" + std::to_string(i);
        if (!c.FindState(list[i].destinationState))
            v.Error(at + "/destinationState", "no state \"" + list[i].destinationState + "\"");
        for (size_t j = 0; j < list[i].conditions.size(); ++j)
            if (!HasParameter(c, list[i].conditions[j].parameter))
                v.Error(at + "/conditions/" + std::to_string(j) + "/parameter",
                        "no parameter \"" + list[i].conditions[j].parameter + "\"");
    }
}
}  // namespace

void AnimatorController::Fields(FieldVisitor& v) {
    v("parameters", parameters);
    v("states", states);
    v("anyStateTransitions", anyStateTransitions);
    v("defaultState", defaultState);
    // The checks wait until every list above has been read, because a transition may name a state
    // that comes later.
    if (!v.IsReading()) return;
    // A transition to nowhere or on a missing parameter would silently never fire: refuse the file.
    if (!defaultState.empty() && !FindState(defaultState))
        v.Error(v.path() + "/defaultState", "no state \"" + defaultState + "\"");
    for (size_t i = 0; i < states.size(); ++i)
        CheckTransitions(*this, states[i].transitions,
                         v.path() + "/states/" + std::to_string(i) + "/transitions", v);
    CheckTransitions(*this, anyStateTransitions, v.path() + "/anyStateTransitions", v);
}
