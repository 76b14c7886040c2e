/*
 * Builds the object tree and keeps its ownership straight: an object sits in its parent's
 * children_ or in its scene's roots_, and Detach takes it out of whichever holds it. Whether an
 * object is active depends on its own flag and those of all its ancestors. SetActive and
 * AddComponent hand over to Engine once the tree is up to date, so callbacks see the finished
 * change.
 */
#include "platform/core/GameObject.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/Scene.h"

// The transform goes straight into components_ as its first entry, without the
// Engine::ComponentAdded call that AddComponent makes.
GameObject::GameObject() {
    auto t = std::make_unique<Transform>();
    transform_ = t.get();
    t->gameObject_ = this;
    components_.push_back(std::move(t));
}

// Without these explicit clears, members would go in reverse order of declaration, components_
// first.
GameObject::~GameObject() {
    // Children before components, so a child never outlives the transform it hangs from.
    children_.clear();
    components_.clear();
}

GameObject* GameObject::Create(const std::string& name) { return Create(name, SceneManager::GetActiveScene()); }

GameObject* GameObject::Create(const std::string& name, Scene* scene) {
    // Uses plain new because the constructor is private and std::make_unique cannot reach it.
    std::unique_ptr<GameObject> g(new GameObject());
    g->name = name;
    g->scene_ = scene;
    GameObject* raw = g.get();
    scene->roots_.push_back(std::move(g));
    return raw;
}

// The object starts as a root of the parent's scene, then SetParent moves it; parent must not be
// null.
GameObject* GameObject::Create(const std::string& name, Transform* parent) {
    GameObject* g = Create(name, parent->gameObject()->scene());
    g->transform()->SetParent(parent, false);
    return g;
}

Scene* GameObject::scene() const { return scene_; }

bool GameObject::IsInLiveScene() const { return IsAlive() && scene_ && scene_->isLoaded; }

bool GameObject::activeInHierarchy() const {
    for (const GameObject* g = this; g; g = g->parent_)
        if (!g->activeSelf_) return false;
    return true;
}

void GameObject::SetActive(bool value) {
    if (activeSelf_ == value) return;
    // Read before the flag changes. Under an inactive parent both readings are false, so only the
    // flag is stored and Engine is not called.
    bool wasActive = activeInHierarchy();
    activeSelf_ = value;
    if (!IsInLiveScene()) return;
    bool isActive = activeInHierarchy();
    if (wasActive && !isActive) Engine::Deactivate(this);
    if (!wasActive && isActive) Engine::Activate(this);
}

Component* GameObject::AddComponent(std::unique_ptr<Component> component) {
    Component* raw = component.get();
    raw->gameObject_ = this;
    // Owner and list entry are set before Engine is told, since an Awake run from there may look
    // up components on this object.
    components_.push_back(std::move(component));
    Engine::ComponentAdded(raw);
    return raw;
}

GameObject* GameObject::Find(const std::string& name) {
    std::vector<const GameObject*> stack;
    GameObject* found = nullptr;
    ForEachLoadedRoot([&](GameObject* root) {
        // The visit over the roots cannot be cut short, so the remaining roots return here after a
        // match.
        if (found) return;
        stack.assign(1, root);
        while (!stack.empty()) {
            const GameObject* g = stack.back();
            stack.pop_back();
            // Skipping an inactive object also skips its subtree, so checking activeSelf_ is
            // enough on the way down.
            if (!g->activeSelf_) continue;
            if (g->name == name) {
                found = const_cast<GameObject*>(g);
                return;
            }
            // Pushed in reverse so the first child is popped first: for children A, B the stack
            // takes B, then A, and A's subtree is searched before B.
            for (auto it = g->children_.rbegin(); it != g->children_.rend(); ++it) stack.push_back(it->get());
        }
    });
    return found;
}

// Returns null when no owner holds the object. Otherwise the caller must store the result, or the
// object is destroyed with it. scene_ keeps its old value.
std::unique_ptr<GameObject> GameObject::Detach() {
    auto take = [this](std::vector<std::unique_ptr<GameObject>>& list) {
        auto it = std::find_if(list.begin(), list.end(), [this](auto& p) { return p.get() == this; });
        if (it == list.end()) return std::unique_ptr<GameObject>();
        std::unique_ptr<GameObject> owned = std::move(*it);
        list.erase(it);
        return owned;
    };
    std::unique_ptr<GameObject> owned;
    // The parent is tried first because a child also has scene_ set but is not in roots_.
    if (parent_)
        owned = take(parent_->children_);
    else if (scene_)
        owned = take(scene_->roots_);
    parent_ = nullptr;
    return owned;
}

// Each descendant stores its own scene pointer, so a move between scenes has to update the whole
// subtree.
void GameObject::SetSceneRecursive(Scene* s) {
    scene_ = s;
    for (auto& c : children_) c->SetSceneRecursive(s);
}
