// Runs an AnimatorController on an object: holds the parameter values, the current state and its time,
// takes transitions and samples the current state's clip onto the object every Update.
//
// Parameters start at their defaults when the animator first needs them and again after the object is
// switched off, as does the state (unless keepAnimatorStateOnDisable). Setting or reading a parameter the
// controller does not have, or of another kind, logs a warning and changes nothing.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/render/AnimatorController.h"

// What the animator is playing.
struct AnimatorStateInfo {
    std::string name;
    // Plays of the clip so far (1.5 is half-way through the second loop).
    float normalizedTime = 0.0f;
    float length = 0.0f;
    bool loop = false;
    bool IsName(const std::string& stateName) const { return name == stateName; }
};

class Animator : public Behaviour {
  public:
    enum class UpdateMode { Normal = 0, UnscaledTime = 2 };

    Ref<AnimatorController> runtimeAnimatorController;
    // Multiplies the playback rate of every state.
    float speed = 1.0f;
    // Normal follows scaled game time; UnscaledTime goes on while the game is paused.
    UpdateMode updateMode = UpdateMode::Normal;
    bool keepAnimatorStateOnDisable = false;

    void SetTrigger(const std::string& name);
    void ResetTrigger(const std::string& name);
    void SetBool(const std::string& name, bool value);
    bool GetBool(const std::string& name);
    void SetFloat(const std::string& name, float value);
    float GetFloat(const std::string& name);
    void SetInteger(const std::string& name, int value);
    int GetInteger(const std::string& name);
    // True while the trigger is set and not yet consumed.
    bool IsTriggerSet(const std::string& name);

    // The controller's parameters in order (empty without a controller).
    std::vector<AnimatorControllerParameter> parameters() const;
    int parameterCount() const { return static_cast<int>(parameters().size()); }

    // Jumps to a state at a normalised time (no transition) and shows its first frame at once.
    // An unknown state logs a warning and changes nothing.
    void Play(const std::string& stateName, float normalizedTime = 0.0f);
    AnimatorStateInfo GetCurrentAnimatorStateInfo();
    // Name of the current state, empty without a controller.
    std::string currentStateName();
    bool IsInState(const std::string& stateName) { return currentStateName() == stateName; }

    // Advances by seconds (scaled by speed), takes a transition if one can go, samples the clip. Update
    // calls this with the frame's time; tests may call it directly.
    void Advance(float seconds);
    // Parameters to their defaults, back to the default state.
    void Rebind();

    void Update() override;
    void OnEnable() override;
    void OnDisable() override;
    void Fields(FieldVisitor& v) override;

  private:
    struct Value {
        AnimatorControllerParameterType type;
        float f = 0.0f;
        int i = 0;
        bool b = false;
    };
    const AnimatorController* EnsureInitialized();
    Value* Find(const std::string& name, AnimatorControllerParameterType type);
    const AnimatorState* CurrentState() const;
    bool CanGo(const AnimatorStateTransition& t);
    bool TryTransitions(const std::vector<AnimatorStateTransition>& list, bool anyState);
    void Enter(int stateIndex, float seconds);
    void Sample();
    void FireEvents(float from, float to);
    float NormalizedTime() const;

    // The controller the values and state below belong to.
    Ref<AnimatorController> initializedFor_;
    std::map<std::string, Value> values_;
    int current_ = -1;
    // Seconds into the current state (not wrapped at the clip's end).
    float stateTime_ = 0.0f;
};
