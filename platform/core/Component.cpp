/*
 * Ties a component to its game object and passes its requests on: coroutines go to
 * RoutineScheduler with the component as owner, and changes of the enabled flag go to Engine,
 * which runs the callbacks.
 */
#include "platform/core/Component.h"

#include <typeindex>
#include <unordered_map>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Reflection.h"

Component::~Component() = default;

int ComponentClassIndex(const std::type_info& type) {
    static std::unordered_map<std::type_index, int> indices;
    // The size is read before the insertion and a known class keeps its number, so classes count
    // up from 0.
    return indices.try_emplace(type, static_cast<int>(indices.size())).first->second;
}

Transform* Component::transform() const { return gameObject_ ? gameObject_->transform() : nullptr; }

bool Component::isActiveAndEnabled() const {
    return IsAlive() && IsEnabledSelf() && gameObject_ && gameObject_->IsInLiveScene() &&
           gameObject_->activeInHierarchy();
}

Coroutine Component::StartCoroutine(Routine routine) {
    if (!gameObject_ || !gameObject_->activeInHierarchy()) {
        Debug::LogError("Coroutine couldn't be started because the the game object '" +
                        (gameObject_ ? gameObject_->name : std::string()) + "' is inactive!");
        return Coroutine();
    }
    return RoutineScheduler::Start(std::move(routine), this);
}

void Component::StopCoroutine(const Coroutine& handle) {
    // A handle that belongs to another component is ignored.
    if (handle && handle.State()->owner == this) RoutineScheduler::Stop(handle.State());
}

void Component::StopAllCoroutines() { RoutineScheduler::StopAllOf(this); }

void Behaviour::SetEnabled(bool value) {
    if (enabled_ == value) return;
    // Stored before the call, because Engine reads the state through IsEnabledSelf and ignores the
    // argument.
    enabled_ = value;
    Engine::EnabledChanged(this, value);
}

void Behaviour::Fields(FieldVisitor& v) { v("enabled", enabled_); }
