// Components: the behaviour attached to scene objects, called by the engine in a fixed frame order.
#pragma once

#include <typeinfo>

#include "platform/core/Object.h"
#include "platform/core/Routine.h"

class GameObject;
class Transform;

// The number of a component class (see Component::ClassIndex).
int ComponentClassIndex(const std::type_info& type);

class Component : public Object {
public:
    ~Component() override;

    GameObject* gameObject() const { return gameObject_; }
    Transform* transform() const;

    // Lifecycle callbacks; see Engine.h for when each runs.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void FixedUpdate() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationFocus(bool /*hasFocus*/) {}
    virtual void OnApplicationQuit() {}

    // True once Start has run.
    bool HasStarted() const { return started_; }
    // Within a phase lower runs first; ordinary components are 0.
    virtual int ExecutionOrder() const { return 0; }
    // Plain components are always enabled; behaviours can be switched off.
    virtual bool IsEnabledSelf() const { return true; }
    // Enabled and its object active in the hierarchy.
    bool isActiveAndEnabled() const;

    // A small number for the component's class, the same for every component of that class (see
    // ComponentCast.h); read once the component is fully made.
    int ClassIndex() const {
        if (classIndex_ < 0) classIndex_ = ComponentClassIndex(typeid(*this));
        return classIndex_;
    }

    template <class T>
    T* GetComponent() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;

    // Runs the routine's first step now; the routine belongs to this component and dies with it (or
    // when its object is deactivated).
    Coroutine StartCoroutine(Routine routine);
    void StopCoroutine(const Coroutine& handle);
    void StopAllCoroutines();

private:
    friend class GameObject;
    friend class Engine;
    friend class ContentBuilder;
    GameObject* gameObject_ = nullptr;
    bool awoken_ = false;
    bool started_ = false;
    bool enableCalled_ = false;  // OnEnable ran and OnDisable has not yet
    bool startQueued_ = false;
    long sequence_ = 0;  // creation order, the tie-break within one execution order
    mutable int classIndex_ = -1;
};

class Behaviour : public Component {
public:
    bool enabled() const { return enabled_; }
    // Calls OnEnable / OnDisable as the effective state changes.
    void SetEnabled(bool value);
    bool IsEnabledSelf() const override { return enabled_; }
    void Fields(FieldVisitor& v) override;

private:
    bool enabled_ = true;
};
