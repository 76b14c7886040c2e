// A scene object: a transform, a layer, an active flag, its children and its components.
// The scene owns its top-level objects; an object owns its children and components.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/ComponentCast.h"
#include "platform/core/Transform.h"

class Scene;

class GameObject : public Object {
public:
    // A new object at the top of the active scene (or of the given scene).
    static GameObject* Create(const std::string& name = "GameObject");
    static GameObject* Create(const std::string& name, Scene* scene);
    // A new object under a parent, in the parent's scene.
    static GameObject* Create(const std::string& name, Transform* parent);
    ~GameObject() override;

    Transform* transform() const { return transform_; }
    Scene* scene() const;
    // In a loaded scene, so its components receive callbacks (templates are not).
    bool IsInLiveScene() const;

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const;
    // Activating runs Awake / OnEnable of components not yet woken; deactivating calls OnDisable
    // and stops their routines.
    void SetActive(bool value);

    int layer = 0;
    std::string tag = "Untagged";

    template <class T>
    T* AddComponent() {
        auto c = std::make_unique<T>();
        T* raw = c.get();
        AddComponent(std::move(c));
        return raw;
    }
    Component* AddComponent(std::unique_ptr<Component> component);

    template <class T>
    T* GetComponent() const {
        for (auto& c : components_)
            if (T* t = ComponentAs<T>(c.get()); t && c->IsAlive()) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (auto& c : components_)
            if (T* t = ComponentAs<T>(c.get()); t && c->IsAlive()) out.push_back(t);
        return out;
    }
    // Depth first, this object first; inactive objects only when asked.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy()) return nullptr;
        if (T* t = GetComponent<T>()) return t;
        for (auto& child : children_)
            if (T* t = child->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        CollectInChildren(out, includeInactive);
        return out;
    }
    // The same, added to `out` (a list kept by the caller allocates nothing once it has grown).
    template <class T>
    void AppendComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        CollectInChildren(out, includeInactive);
    }
    template <class T>
    T* GetComponentInParent() const {
        for (const GameObject* g = this; g; g = g->parent_)
            if (T* t = g->GetComponent<T>()) return t;
        return nullptr;
    }

    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
    const std::vector<std::unique_ptr<GameObject>>& children() const { return children_; }
    GameObject* parentObject() const { return parent_; }

    // The first active object of that name among the loaded scenes, or null.
    static GameObject* Find(const std::string& name);

private:
    friend class Engine;
    friend class Transform;
    friend class Scene;
    friend class ContentBuilder;
    friend class Content;
    GameObject();
    template <class T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy()) return;
        for (auto& c : components_)
            if (T* t = ComponentAs<T>(c.get()); t && c->IsAlive()) out.push_back(t);
        for (auto& child : children_) child->CollectInChildren(out, includeInactive);
    }
    // Takes this object out of its owner (parent or scene), handing back the ownership.
    std::unique_ptr<GameObject> Detach();
    void SetSceneRecursive(Scene* s);

    Transform* transform_ = nullptr;
    Scene* scene_ = nullptr;
    GameObject* parent_ = nullptr;
    bool activeSelf_ = true;
    std::vector<std::unique_ptr<GameObject>> children_;
    std::vector<std::unique_ptr<Component>> components_;
};

template <class T>
T* Component::GetComponent() const {
    return gameObject_->GetComponent<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return gameObject_->GetComponentInChildren<T>(includeInactive);
}
template <class T>
T* Component::GetComponentInParent() const {
    return gameObject_->GetComponentInParent<T>();
}
