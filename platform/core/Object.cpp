/*
 * Gives each object an id, a life record shared with its Refs, and an entry in a table of live
 * objects. MarkDestroyed ends the life and drops the entry while the memory stays; the destructor
 * does the same for an object that was never marked.
 */
#include "platform/core/Object.h"

#include <unordered_map>

#include "platform/core/TypeRegistry.h"

namespace {
int nextInstanceId = 1;
std::unordered_map<int, Object*>& LiveObjects() {
    static std::unordered_map<int, Object*> objects;
    return objects;
}
}  // namespace

Object::Object() : instanceId_(nextInstanceId++), life_(std::make_shared<ObjectLife>()) {
    LiveObjects()[instanceId_] = this;
}

Object::~Object() {
    life_->alive = false;
    LiveObjects().erase(instanceId_);
}

void Object::MarkDestroyed() {
    if (!life_->alive) return;
    // Stored while the object is still whole: ThrowMissingReference has only the life record to
    // read.
    life_->typeName = TypeName();
    life_->alive = false;
    LiveObjects().erase(instanceId_);
}

std::string Object::TypeName() const { return TypeRegistry::NameOf(typeid(*this)); }

Object* Object::FindByInstanceID(int id) {
    auto it = LiveObjects().find(id);
    return it == LiveObjects().end() ? nullptr : it->second;
}

void ThrowMissingReference(const ObjectLife& life) {
    throw MissingReferenceError("The object of type '" + life.typeName +
                                "' has been destroyed but you are still trying to access it.");
}

void ThrowNullReference() { throw NullReferenceError("Object reference not set to an instance of an object."); }
