// The application-wide registry of savable objects: on request it tells each of them, in registration
// order, to load or to save its state, and it can wipe the whole settings store. It runs before every
// other component, so with loadOnAwake its first-frame Load reaches every object registered during the
// creation steps of the first scene.
#pragma once

#include <memory>
#include <vector>

#include "kit/ISavable.h"
#include "kit/PersistentSingleton.h"

namespace Vek {

class SaveManager : public PersistentSingleton<SaveManager> {
  public:
    // One registered object. The life flag is kept for savables that are engine objects: a destroyed one
    // is passed over (its memory is gone), though its entry stays.
    struct Entry {
        ISavable* savable = nullptr;
        std::shared_ptr<ObjectLife> life;
    };

    // Loads every registered object on the first frame; set by the scene.
    bool loadOnAwake = false;
    // Developer actions (editor buttons for Save, Load and Delete); nothing reads them at run time.
    bool save = false;
    bool load = false;
    bool delete_ = false;  // stored as "delete", which is a C++ keyword

    // The registry, shared by every instance and kept for the whole run; only appended to.
    static inline std::vector<Entry> savables;

    // Appends a savable to the registry; no duplicate test, and works before any SaveManager exists.
    static void Add(ISavable* savable);
    // Logs "[SAVE] Loading." and calls LoadState on every registered object in order. A failure in one
    // ends the walk and reaches the caller; a null entry is a NullReferenceError there.
    void Load();
    // Logs "[SAVE] Saving." and calls SaveState on every registered object in order, failing as Load does.
    void Save();
    // Deletes every key of the settings store; the registered objects are not told.
    void Delete();

    void Start() override;
    int ExecutionOrder() const override { return -500; }
    void Fields(FieldVisitor& v) override;
};

}  // namespace Vek
