// The state machine an Animator runs: parameters, states with their clips, and transitions.
//
// A transition leaves its state (or any state) when every condition holds and, with hasExitTime, once the
// state's normalised time (plays of its clip, counting loops) has reached exitTime. Transitions are tried
// any-state ones first, then the current state's, each list in order; the first that can go, goes,
// switching at once (no blending) and consuming the triggers its conditions used. At most one transition
// is taken per update.
#pragma once

#include <string>
#include <vector>

#include "platform/core/Asset.h"
#include "platform/render/AnimationClip.h"

enum class AnimatorControllerParameterType { Float = 1, Int = 3, Bool = 4, Trigger = 9 };

// A parameter's name, kind and starting value.
struct AnimatorControllerParameter {
    std::string name;
    AnimatorControllerParameterType type = AnimatorControllerParameterType::Trigger;
    float defaultFloat = 0.0f;
    int defaultInt = 0;
    bool defaultBool = false;
    void Fields(FieldVisitor& v);
};

// A test of one parameter. Triggers and bools use If / IfNot; floats Greater / Less; ints all but If / IfNot.
struct AnimatorCondition {
    enum class Mode { If = 1, IfNot = 2, Greater = 3, Less = 4, Equals = 6, NotEqual = 7 };
    Mode mode = Mode::If;
    std::string parameter;
    float threshold = 0.0f;
    void Fields(FieldVisitor& v);
};

struct AnimatorStateTransition {
    // Name of the state it goes to.
    std::string destinationState;
    std::vector<AnimatorCondition> conditions;
    bool hasExitTime = false;
    // Normalised time of the source state from which the transition may go.
    float exitTime = 1.0f;
    // For any-state transitions: whether it may go to the state that is already playing.
    bool canTransitionToSelf = true;
    void Fields(FieldVisitor& v);
};

struct AnimatorState {
    std::string name;
    AnimationClip motion;
    // Multiplies the clip's playback rate.
    float speed = 1.0f;
    std::vector<AnimatorStateTransition> transitions;
    void Fields(FieldVisitor& v);
};

class AnimatorController : public Asset {
  public:
    std::vector<AnimatorControllerParameter> parameters;
    std::vector<AnimatorState> states;
    std::vector<AnimatorStateTransition> anyStateTransitions;
    // The state entered first; empty for the first state of the list.
    std::string defaultState;

    // The state of that name, or null.
    const AnimatorState* FindState(const std::string& name) const;
    // The state entered first, or null when there are none.
    const AnimatorState* DefaultState() const;

    void Fields(FieldVisitor& v) override;
};
