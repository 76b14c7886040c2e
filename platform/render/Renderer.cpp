#include "platform/render/Renderer.h"

#include "platform/core/Reflection.h"

Material* Renderer::material() {
    Material* shared = sharedMaterial.TryGet();
    if (!shared) return nullptr;
    if (shared->instanceOwner_ == this) return shared;
    auto copy = shared->Copy(shared->name + " (Instance)");
    copy->instanceOwner_ = this;
    Material* raw = copy.get();
    ownMaterials_.push_back(std::move(copy));
    sharedMaterial = raw;
    return raw;
}

bool Renderer::HasOwnMaterial() const {
    const Material* shared = sharedMaterial.TryGet();
    return shared && shared->instanceOwner_ == this;
}

void Renderer::Fields(FieldVisitor& v) {
    Behaviour::Fields(v);
    v("sharedMaterial", sharedMaterial);
    v("sortingOrder", sortingOrder);
    v("castShadows", castShadows);
    v("shadowLift", shadowLift, Ranges::NotNegative);
    v("rimLight", rimLight, Ranges::Share);
    // A copy of a renderer that had its own material gets its own copy of that material too: sharing the
    // other renderer's copy would tie both looks together and die with the other renderer.
    if (v.IsReading()) {
        Material* shared = sharedMaterial.TryGet();
        if (shared && shared->instanceOwner_ && shared->instanceOwner_ != this) {
            auto copy = shared->Copy(shared->name);
            copy->instanceOwner_ = this;
            sharedMaterial = copy.get();
            ownMaterials_.push_back(std::move(copy));
        }
    }
}
