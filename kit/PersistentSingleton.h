// Base of the managers of which the whole run of the application has one: the first copy created owns
// `Instance` and is kept across scene loads; a later copy (for instance in a scene loaded again) is
// removed at once with its whole object.
//
//   class GameManager : public PersistentSingleton<GameManager> {
//       void Awake() override {
//           PersistentSingleton::Awake();
//           if (IsRemovedDuplicate()) return;  // this copy's object is already gone
//           ...
//       }
//   };
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

namespace Vek {

template <class T>
class PersistentSingleton : public Behaviour {
  public:
    // The application-wide owner; absent until one is created.
    static inline Ref<T> Instance;

    // Claims `Instance`, moves the object to the top of the hierarchy (with a warning when it had a
    // parent) and keeps it across scene loads. A second live copy destroys its whole object immediately,
    // without a message, and returns normally: an overriding Awake goes on after the base call, so it
    // should test IsRemovedDuplicate() (or IsAlive()) before doing its own work. The copy's memory stays
    // valid until the end of the frame, but every Ref to it already reads as absent.
    void Awake() override {
        T* self = static_cast<T*>(this);
        if (Instance && Instance.Raw() != self) {
            removedDuplicate_ = true;
            DestroyImmediate(gameObject());
            return;
        }
        Instance = self;
        if (transform()->parent()) {
            Debug::LogWarning("Object was a child of something. Removed parenting hierarchy.");
            transform()->SetParent(nullptr);
        }
        DontDestroyOnLoad(gameObject());
    }

  protected:
    // True when the base Awake found another owner and removed this copy with its object.
    bool IsRemovedDuplicate() const { return removedDuplicate_; }

  private:
    bool removedDuplicate_ = false;
};

}  // namespace Vek
