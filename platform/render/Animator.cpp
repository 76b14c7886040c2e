/*
 * Plays one state of an AnimatorController at a time and writes its clip's tracks onto the object
 * and its children. Each Update passes a time step to Advance, which moves the state's clock,
 * fires the events passed, samples the pose, tries the transitions and samples again. The
 * parameter setters change only the stored values; CanGo reads those when transitions are next
 * tried. The state index is meaningful only for the controller recorded in initializedFor_, so
 * entry points that need current state call EnsureInitialized first, which starts over when
 * another controller has been assigned.
 */
#include "platform/render/Animator.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Animatable.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/MethodTable.h"
#include "platform/core/Reflection.h"
#include "platform/core/Time.h"
#include "platform/core/TypeRegistry.h"
#include "platform/render/Renderer.h"

REGISTER_COMPONENT(Animator);

namespace {
const char* KindName(AnimatorControllerParameterType t) {
    switch (t) {
        case AnimatorControllerParameterType::Float:
            return "Float";
        case AnimatorControllerParameterType::Int:
            return "Int";
        case AnimatorControllerParameterType::Bool:
            return "Bool";
        case AnimatorControllerParameterType::Trigger:
            return "Trigger";
    }
    return "?";
}

// The object a track's path names, from the animator's object ("" itself, "Arm/Hand" a grandchild).
GameObject* ResolvePath(GameObject* root, const std::string& path) {
    Transform* t = root->transform();
    size_t start = 0;
    // An empty path skips the loop and gives the root. "Arm/Hand" looks up "Arm" under the root,
    // then "Hand" under that; a null from either lookup makes the result null, and Sample skips
    // the track.
    while (t && start <= path.size() && !path.empty()) {
        size_t slash = path.find('/', start);
        std::string part = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        t = t->Find(part);
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    return t ? t->gameObject() : nullptr;
}

// Channels that the track doesn't supply keep their present value: {1, 0} sets r and g and leaves
// b and a alone.
Color ToColor(const std::vector<float>& v, Color keep) {
    return {v.size() > 0 ? v[0] : keep.r, v.size() > 1 ? v[1] : keep.g, v.size() > 2 ? v[2] : keep.b,
            v.size() > 3 ? v[3] : keep.a};
}

Vector3 ToVector(const std::vector<float>& v, Vector3 keep) {
    return {v.size() > 0 ? v[0] : keep.x, v.size() > 1 ? v[1] : keep.y, v.size() > 2 ? v[2] : keep.z};
}

void Apply(GameObject* g, const std::string& property, const std::vector<float>& value) {
    // A track without keys evaluates to an empty vector and so leaves its property as it is. The
    // value[0] reads below depend on this return.
    if (value.empty()) return;
    Transform* t = g->transform();
    if (property == "localPosition") {
        t->SetLocalPosition(ToVector(value, t->localPosition()));
    } else if (property == "localScale") {
        t->SetLocalScale(ToVector(value, t->localScale()));
    } else if (property == "localEulerAngles") {
        t->SetLocalEulerAngles(ToVector(value, t->localEulerAngles()));
    } else if (property == "color") {
        // The first component that has a colour: a sprite, a UI element or a text label.
        if (auto* target = g->GetComponent<ColorAnimatable>())
            target->AnimatedColor() = ToColor(value, target->AnimatedColor());
    } else if (property == "alpha") {
        if (auto* group = g->GetComponent<AlphaAnimatable>()) group->SetAnimatedAlpha(value[0]);
    } else if (property == "active") {
        g->SetActive(value[0] > 0.5f);
    } else if (property.rfind("material.", 0) == 0) {
        auto* r = g->GetComponent<Renderer>();
        Material* m = r ? r->material() : nullptr;
        if (!m) return;
        std::string name = property.substr(9);
        // The number of values picks the kind of material property: exactly one sets a float, more
        // set a colour, with missing channels taken from the present one.
        if (value.size() == 1)
            m->SetFloat(name, value[0]);
        else
            m->SetColor(name, ToColor(value, m->GetColor(name)));
    }
}
}  // namespace

const AnimatorController* Animator::EnsureInitialized() {
    const AnimatorController* c = runtimeAnimatorController.TryGet();
    // Parameters, state and clock survive as long as the assigned controller is the one they were
    // built for. Any change of controller falls through and discards them all, as does Rebind by
    // clearing initializedFor_.
    if (c && initializedFor_ == runtimeAnimatorController && initializedFor_) return c;
    values_.clear();
    current_ = -1;
    stateTime_ = 0.0f;
    initializedFor_ = runtimeAnimatorController;
    if (!c) return nullptr;
    for (const auto& p : c->parameters) {
        Value value{p.type};
        value.f = p.defaultFloat;
        value.i = p.defaultInt;
        // Triggers start unset even if the parameter's defaultBool is true; only Bool parameters
        // take that default.
        value.b = p.type == AnimatorControllerParameterType::Bool && p.defaultBool;
        values_.emplace(p.name, value);
    }
    // current_ is an index into the controller's states, worked out from the pointer's offset, so
    // DefaultState must return an element of that same vector. Without a default state it stays -1
    // and nothing plays until Play or an any-state transition is entered by name.
    if (const AnimatorState* s = c->DefaultState()) current_ = static_cast<int>(s - c->states.data());
    return c;
}

// Shared lookup of the setters and getters. The type must match exactly, so SetFloat on an Int
// parameter is refused with a warning. On null the setters do nothing and the getters return false
// or 0.
Animator::Value* Animator::Find(const std::string& name, AnimatorControllerParameterType type) {
    if (!EnsureInitialized()) {
        Debug::LogWarning("Animator on '" + (gameObject() ? gameObject()->name : std::string()) +
                          "' is not playing an AnimatorController.");
        return nullptr;
    }
    auto it = values_.find(name);
    if (it == values_.end()) {
        Debug::LogWarning("Parameter '" + name + "' does not exist.");
        return nullptr;
    }
    if (it->second.type != type) {
        Debug::LogWarning("Parameter '" + name + "' is a " + KindName(it->second.type) + ", not a " +
                          KindName(type) + ".");
        return nullptr;
    }
    return &it->second;
}

void Animator::SetTrigger(const std::string& name) {
    if (Value* v = Find(name, AnimatorControllerParameterType::Trigger)) v->b = true;
}

void Animator::ResetTrigger(const std::string& name) {
    if (Value* v = Find(name, AnimatorControllerParameterType::Trigger)) v->b = false;
}

bool Animator::IsTriggerSet(const std::string& name) {
    Value* v = Find(name, AnimatorControllerParameterType::Trigger);
    return v && v->b;
}

void Animator::SetBool(const std::string& name, bool value) {
    if (Value* v = Find(name, AnimatorControllerParameterType::Bool)) v->b = value;
}

bool Animator::GetBool(const std::string& name) {
    Value* v = Find(name, AnimatorControllerParameterType::Bool);
    return v && v->b;
}

void Animator::SetFloat(const std::string& name, float value) {
    if (Value* v = Find(name, AnimatorControllerParameterType::Float)) v->f = value;
}

float Animator::GetFloat(const std::string& name) {
    Value* v = Find(name, AnimatorControllerParameterType::Float);
    return v ? v->f : 0.0f;
}

void Animator::SetInteger(const std::string& name, int value) {
    if (Value* v = Find(name, AnimatorControllerParameterType::Int)) v->i = value;
}

int Animator::GetInteger(const std::string& name) {
    Value* v = Find(name, AnimatorControllerParameterType::Int);
    return v ? v->i : 0;
}

// Returns the declarations with their defaults, not the values set at run time.
std::vector<AnimatorControllerParameter> Animator::parameters() const {
    const AnimatorController* c = runtimeAnimatorController.TryGet();
    return c ? c->parameters : std::vector<AnimatorControllerParameter>{};
}

// Reads the controller the index was made for, not the one assigned now, so a newly assigned
// controller has no effect here until EnsureInitialized runs. The range check covers an index that
// no longer fits the states.
const AnimatorState* Animator::CurrentState() const {
    const AnimatorController* c = initializedFor_.TryGet();
    if (!c || current_ < 0 || static_cast<size_t>(current_) >= c->states.size()) return nullptr;
    return &c->states[current_];
}

float Animator::NormalizedTime() const {
    const AnimatorState* s = CurrentState();
    if (!s) return 0.0f;
    // The result isn't wrapped for loops: 5 seconds into a 2-second clip is 2.5. A clip of length
    // 0 counts as played once, so an exit time of up to 1 is met at once.
    return s->motion.length > 0.0f ? stateTime_ / s->motion.length : 1.0f;
}

void Animator::Play(const std::string& stateName, float normalizedTime) {
    const AnimatorController* c = EnsureInitialized();
    const AnimatorState* s = c ? c->FindState(stateName) : nullptr;
    if (!s) {
        Debug::LogWarning("Animator.Play: state '" + stateName + "' could not be found.");
        return;
    }
    // The start is a fraction of the clip: 0.5 of a 2-second clip starts at 1 second. Events
    // before that point are not fired, since FireEvents only looks at times passed afterwards.
    Enter(static_cast<int>(s - c->states.data()), normalizedTime * s->motion.length);
    // Shows the new pose right away instead of at the next Advance.
    Sample();
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo() {
    EnsureInitialized();
    AnimatorStateInfo info;
    if (const AnimatorState* s = CurrentState()) {
        info.name = s->name;
        info.normalizedTime = NormalizedTime();
        info.length = s->motion.length;
        info.loop = s->motion.loop;
    }
    return info;
}

std::string Animator::currentStateName() {
    EnsureInitialized();
    const AnimatorState* s = CurrentState();
    return s ? s->name : std::string();
}

// Only moves the index and the clock; the caller has to Sample for the pose to follow.
void Animator::Enter(int stateIndex, float seconds) {
    current_ = stateIndex;
    stateTime_ = seconds;
}

bool Animator::CanGo(const AnimatorStateTransition& t) {
    // A transition with nothing to wait for would fire every frame; it never goes.
    if (t.conditions.empty() && !t.hasExitTime) return false;
    // Because the time is not wrapped, an exit time of 0.75 on a looping clip stays met from then
    // on, not just in the last quarter of each play.
    if (t.hasExitTime && NormalizedTime() < t.exitTime) return false;
    // All conditions must hold together, and one that names an unknown parameter blocks the
    // transition.
    for (const AnimatorCondition& c : t.conditions) {
        auto it = values_.find(c.parameter);
        if (it == values_.end()) return false;
        const Value& v = it->second;
        bool holds = false;
        switch (v.type) {
            case AnimatorControllerParameterType::Trigger:
            case AnimatorControllerParameterType::Bool:
                holds = c.mode == AnimatorCondition::Mode::If
                            ? v.b
                            : c.mode == AnimatorCondition::Mode::IfNot && !v.b;
                break;
            case AnimatorControllerParameterType::Float:
                holds = (c.mode == AnimatorCondition::Mode::Greater && v.f > c.threshold) ||
                        (c.mode == AnimatorCondition::Mode::Less && v.f < c.threshold);
                break;
            case AnimatorControllerParameterType::Int:
                // Equals and NotEqual cut the threshold to an integer, so 2.9 matches 2, while
                // Greater and Less compare with the threshold uncut.
                holds = (c.mode == AnimatorCondition::Mode::Greater && v.i > c.threshold) ||
                        (c.mode == AnimatorCondition::Mode::Less && v.i < c.threshold) ||
                        (c.mode == AnimatorCondition::Mode::Equals && v.i == static_cast<int>(c.threshold)) ||
                        (c.mode == AnimatorCondition::Mode::NotEqual && v.i != static_cast<int>(c.threshold));
                break;
        }
        if (!holds) return false;
    }
    return true;
}

bool Animator::TryTransitions(const std::vector<AnimatorStateTransition>& list, bool anyState) {
    const AnimatorController* c = initializedFor_.TryGet();
    // The first transition in list order that can go wins; one whose destination isn't found is
    // passed over.
    for (const AnimatorStateTransition& t : list) {
        const AnimatorState* dest = c->FindState(t.destinationState);
        if (!dest) continue;
        int index = static_cast<int>(dest - c->states.data());
        if (anyState && index == current_ && !t.canTransitionToSelf) continue;
        if (!CanGo(t)) continue;
        // Triggers are used up only by the transition that is taken, and only those it names. A
        // trigger that met no passing transition stays set for later frames.
        for (const AnimatorCondition& cond : t.conditions) {
            auto it = values_.find(cond.parameter);
            if (it != values_.end() && it->second.type == AnimatorControllerParameterType::Trigger)
                it->second.b = false;
        }
        Enter(index, 0.0f);
        return true;
    }
    return false;
}

void Animator::FireEvents(float from, float to) {
    const AnimatorState* s = CurrentState();
    if (!s || s->motion.events.empty() || to <= from || !gameObject()) return;
    const AnimationClip& clip = s->motion;
    float length = clip.length;
    // Each event fires once per play of the clip whose time passes it: in (from, to], or at 0 on entry.
    std::vector<std::string> due;
    long firstCycle = 0, lastCycle = 0;
    if (clip.loop && length > 0.0f) {
        // The clock runs on across loops, so each play passed is checked in turn. With length 2,
        // moving from 1.9 to 4.1 covers cycles 0 to 2, and an event at 0.05 fires at 2.05 and
        // 4.05. The cap bounds the work of a huge step; events in cycles beyond it are dropped.
        firstCycle = static_cast<long>(std::floor(from / length));
        lastCycle = std::min(static_cast<long>(std::floor(to / length)), firstCycle + 1000);
    }
    for (long cycle = firstCycle; cycle <= lastCycle; ++cycle)
        for (const AnimationClip::Event& e : clip.events) {
            float at = static_cast<float>(cycle) * length + e.time;
            if ((at > from || (from == 0.0f && at == 0.0f)) && at <= to) due.push_back(e.functionName);
        }
    // The names were copied out first because a receiver may switch the state or controller, which
    // would pull the clip away from under a direct loop.
    for (const std::string& fn : due) {
        bool received = false;
        auto components = gameObject()->GetComponents<Component>();
        // The component list is fetched anew for each event, and liveness is checked just before
        // each call, since an earlier receiver may have destroyed a component.
        for (Component* comp : components)
            if (comp->IsAlive() && MethodTable::Invoke(*comp, fn)) received = true;
        if (!received)
            Debug::LogError("AnimationEvent '" + fn + "' on '" + gameObject()->name + "' has no receiver.");
    }
}

void Animator::Sample() {
    const AnimatorState* s = CurrentState();
    if (!s || !gameObject()) return;
    const AnimationClip& clip = s->motion;
    float t = std::max(stateTime_, 0.0f);
    // At 5 seconds a looping 2-second clip is sampled at 1, a non-looping one at 2. Exactly at the
    // end the loop already shows time 0. The clamp above keeps a clock run backwards by a negative
    // speed at the first frame.
    if (clip.length > 0.0f) t = clip.loop ? std::fmod(t, clip.length) : std::min(t, clip.length);
    for (const AnimationClip::Track& track : clip.tracks)
        if (GameObject* target = ResolvePath(gameObject(), track.path))
            Apply(target, track.property, track.Evaluate(t));
}

void Animator::Advance(float seconds) {
    const AnimatorController* c = EnsureInitialized();
    if (!c || !CurrentState()) return;
    float before = stateTime_;
    stateTime_ += seconds * speed * CurrentState()->speed;
    // Events run before this step's pose is applied, so receivers still see the previous one.
    FireEvents(before, stateTime_);
    // An event receiver may have changed the controller or the state.
    c = initializedFor_.TryGet();
    if (!c || !CurrentState()) return;
    // The state being left shows where it got to first: a clip played out ends on its last key, not on
    // the frame before (a state without tracks would leave that pose in place for good).
    Sample();
    // Any-state transitions come first, and the state's own are tried only if none of them went,
    // so one Advance enters at most one state this way.
    if (!TryTransitions(c->anyStateTransitions, true)) TryTransitions(CurrentState()->transitions, false);
    // After a transition this puts the new state's first frame on the object in the same update;
    // time left over from the old state is not carried across.
    Sample();
}

// Clearing initializedFor_ defeats the early return in EnsureInitialized, which brings back
// default parameters and the default state. The object keeps its last pose until something
// samples.
void Animator::Rebind() {
    initializedFor_.Reset();
    EnsureInitialized();
}

void Animator::Update() {
    Advance(updateMode == UpdateMode::UnscaledTime ? Time::unscaledDeltaTime : Time::deltaTime);
}

// An object switched on inside a frame gets its first Update only in the next one; the frame drawn in
// between must already show the state's pose, not the object's own.
void Animator::OnEnable() {
    if (EnsureInitialized()) Sample();
}

void Animator::OnDisable() {
    // Unless told to keep its state, the animator is rewound here, so the next OnEnable samples
    // the default state from its start.
    if (!keepAnimatorStateOnDisable) Rebind();
}

void Animator::Fields(FieldVisitor& v) {
    Behaviour::Fields(v);
    // Only the settings are visited; parameter values, the current state and its clock are not.
    v("runtimeAnimatorController", runtimeAnimatorController);
    v("speed", speed);
    v("updateMode", updateMode);
    v("keepAnimatorStateOnDisable", keepAnimatorStateOnDisable);
}
