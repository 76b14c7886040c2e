// Base of everything the engine owns (scene objects, components, data assets) and the non-owning handle
// Ref<T> that the rest of the program holds instead of raw pointers.
//
// An object's memory is released only at the end of a frame, so a Ref whose target was destroyed during
// the frame still points at valid memory; it reads as absent through its shared life flag.
#pragma once

#include <memory>
#include <string>
#include <type_traits>

#include "platform/core/Errors.h"

class FieldVisitor;

// Shared between an object and every Ref to it; outlives the object.
struct ObjectLife {
    bool alive = true;
    std::string typeName;  // kept for the message when a destroyed target is used
};

class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    // Unique for the run of the program; never reused.
    int GetInstanceID() const { return instanceId_; }
    // False once the engine has destroyed the object.
    bool IsAlive() const { return life_->alive; }
    const std::shared_ptr<ObjectLife>& Life() const { return life_; }
    // Registered type name ("Elastic", "Vek.InputController"), or the C++ name when unregistered.
    std::string TypeName() const;
    // Lists the stored fields, with the names content files use.
    virtual void Fields(FieldVisitor&) {}

    // The live object with that instance id, or null.
    static Object* FindByInstanceID(int id);

    std::string name;

private:
    friend class Engine;
    // Marks the object destroyed: every Ref to it reads as absent from now on.
    void MarkDestroyed();

    int instanceId_;
    std::shared_ptr<ObjectLife> life_;
};

[[noreturn]] void ThrowMissingReference(const ObjectLife& life);
[[noreturn]] void ThrowNullReference();

// Non-owning handle to an engine object. Converts to false when empty or when the target was destroyed;
// dereferencing a destroyed target throws MissingReferenceError, an empty one NullReferenceError.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : ptr_(target), life_(target ? target->Life() : nullptr) {}
    template <class U>
        requires std::is_convertible_v<U*, T*>
    Ref(const Ref<U>& other) : ptr_(other.Raw()), life_(other.LifeFlag()) {}

    explicit operator bool() const { return ptr_ && life_->alive; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    // The target; throws when empty or destroyed.
    T* Get() const {
        if (!ptr_) ThrowNullReference();
        if (!life_->alive) ThrowMissingReference(*life_);
        return ptr_;
    }
    // The target if alive, else null.
    T* TryGet() const { return *this ? ptr_ : nullptr; }
    // The stored pointer without any check (identity comparisons only).
    T* Raw() const { return ptr_; }
    const std::shared_ptr<ObjectLife>& LifeFlag() const { return life_; }
    // Set once, target since destroyed.
    bool IsDestroyed() const { return ptr_ && !life_->alive; }
    // Downcast; empty when the target is of another class.
    template <class U>
    Ref<U> As() const {
        U* cast = dynamic_cast<U*>(TryGet());
        return Ref<U>(cast);
    }
    void Reset() {
        ptr_ = nullptr;
        life_.reset();
    }

    // Identity: two handles to one object are equal, whether it is alive or not.
    template <class U>
    bool operator==(const Ref<U>& other) const {
        return static_cast<const void*>(ptr_) == static_cast<const void*>(other.Raw());
    }
    bool operator==(const T* other) const { return ptr_ == other; }
    // A destroyed target compares equal to null, as an absent one does.
    bool operator==(std::nullptr_t) const { return !*this; }

private:
    T* ptr_ = nullptr;
    std::shared_ptr<ObjectLife> life_;
};

// True when the object exists and has not been destroyed.
inline bool IsAlive(const Object* o) { return o && o->IsAlive(); }
