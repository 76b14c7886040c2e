/*
 * Keeps a static list of savable objects and passes load and save requests to them through Walk.
 * Add works without an instance, while Start triggers the first Load when loadOnAwake is set.
 */
#include "kit/SaveManager.h"

#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/core/Reflection.h"
#include "platform/core/TypeRegistry.h"
#include "platform/services/SettingsStore.h"

namespace Vek {

REGISTER_COMPONENT_NAMED(Vek::SaveManager, "Vek.SaveManager");

namespace {
// Calls f on every live registered object; entries added during the walk are visited too.
template <class F>
void Walk(F f) {
    // Walks by index and copies each entry, because a callback may call Add, and growing the
    // vector would invalidate iterators and references.
    for (size_t i = 0; i < SaveManager::savables.size(); ++i) {
        SaveManager::Entry entry = SaveManager::savables[i];
        if (!entry.savable) ThrowNullReference();
        // Entries without a life flag are always called, so a savable that is not an Object must
        // stay valid for as long as walks can happen.
        if (entry.life && !entry.life->alive) continue;
        f(*entry.savable);
    }
}
}  // namespace

void SaveManager::Add(ISavable* savable) {
    Entry entry;
    entry.savable = savable;
    if (auto* object = dynamic_cast<Object*>(savable)) entry.life = object->Life();
    savables.push_back(std::move(entry));
}

void SaveManager::Load() {
    Debug::Log("[SAVE] Loading.");
    Walk([](ISavable& s) { s.LoadState(); });
}

void SaveManager::Save() {
    Debug::Log("[SAVE] Saving.");
    Walk([](ISavable& s) { s.SaveState(); });
}

void SaveManager::Delete() {
    PlayerPrefs::DeleteAll();
}

void SaveManager::Start() {
    if (loadOnAwake) Load();
}

void SaveManager::Fields(FieldVisitor& v) {
    PersistentSingleton::Fields(v);
    v("loadOnAwake", loadOnAwake);
    v("save", save);
    v("load", load);
    v("delete", delete_);
}

}  // namespace Vek
