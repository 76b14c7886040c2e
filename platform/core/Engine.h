// The component runtime: lifecycle dispatch, the frame loop, creation and destruction.
//
// One frame (Engine::Step):
//   Start of components not yet started (by execution order)
//   → fixed steps (0..n; each: FixedUpdate, then routines waiting for a fixed step)
//   → Update → routines waiting for the next frame or for seconds, then awaitable delays
//   → LateUpdate → render hook → end of frame: deferred destruction, freeing, a pending scene switch.
//
// Awake runs when a component first finds itself on an active object of a loaded scene (at once for
// AddComponent and Instantiate; for a loaded scene every Awake runs before any Start), followed by its
// OnEnable. Within every phase lower execution orders run first, then creation order. An exception that
// escapes a callback is written to the error log and the frame goes on.
#pragma once

#include <functional>
#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/core/Scene.h"

class Scene;

class Engine {
public:
    // Runs one frame of unscaledDeltaTime real seconds.
    static void Step(float unscaledDeltaTime);
    // Destroys every scene, routine, delay and cached resource and resets the clock (between tests).
    static void Reset();
    // Adds what Reset also clears of a layer above the engine (colliders, cached resources, render
    // settings); steps run in the order added, before the scenes go.
    static void AddResetStep(void (*step)());
    // Calls OnApplicationQuit on every live component, then ends every routine and delay still pending,
    // so nothing waits past the end of the program.
    static void Quit();
    static void SendApplicationFocus(bool hasFocus);
    // Called once per frame after LateUpdate; the window backends draw here.
    static void SetRenderHook(std::function<void()> hook);

    // Internal hooks used by objects and scenes.
    static void ComponentAdded(Component* c);
    static void Activate(GameObject* root);
    static void ActivateScene(Scene* scene);
    static void Deactivate(GameObject* root);
    static void EnabledChanged(Component* c, bool enabled);
    static void DestroyNow(Object* obj);
    static void Bury(std::unique_ptr<Object> obj);
    static size_t LiveComponentCount();

    // Calls f, writing an escaped exception to the error log; a fault (a null reference, an exception
    // the engine and kit do not throw on purpose) names the component whose callback it is.
    template <class F>
    static void Guarded(F&& f, const Component* where = nullptr) {
        try {
            f();
        } catch (const std::exception& e) {
            ReportException(e, where);
        } catch (...) {
            ReportUnknownException(where);
        }
    }
    static void ReportException(const std::exception& e, const Component* where = nullptr);
    static void ReportUnknownException(const Component* where = nullptr);

    // Moves a top-level object into the holder of objects kept across loads.
    static void KeepAcrossLoads(GameObject* root);
    // Puts a freshly built copy into the active scene (under parent when given), at the given world
    // pose when given, and wakes it.
    static GameObject* Place(std::unique_ptr<GameObject> copy, Transform* parent,
                             const std::pair<Vector3, Quaternion>* worldPose);

private:
    static void StartPhase();
};

// Implementation details of the templates below.
namespace engine_detail {
int ComponentIndex(const Component* c);
}  // namespace engine_detail

// Destroys at the end of the frame, or after delaySeconds of scaled time.
void Destroy(Object* obj, float delaySeconds = 0.0f);
template <class T>
void Destroy(const Ref<T>& obj, float delaySeconds = 0.0f) {
    if (obj) Destroy(obj.Raw(), delaySeconds);
}
// Destroys now: callbacks run and every Ref reads as absent before this returns.
void DestroyImmediate(Object* obj);
// Keeps a top-level object (or the top of the given object's hierarchy) across scene loads.
void DontDestroyOnLoad(Object* obj);

// Calls f(root) for every live top-level object of the loaded scenes, in order.
template <class F>
void ForEachLoadedRoot(F&& f) {
    SceneManager::VisitLoadedRoots(
        [](GameObject* root, void* context) { (*static_cast<std::remove_reference_t<F>*>(context))(root); },
        &f);
}

// Components of class T on active objects of the loaded scenes, in hierarchy order.
template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
    std::vector<T*> out;
    FindObjectsOfType(out, includeInactive);
    return out;
}
// The same into a list the caller keeps (emptied first), which allocates nothing once it has grown.
template <class T>
void FindObjectsOfType(std::vector<T*>& out, bool includeInactive = false) {
    out.clear();
    ForEachLoadedRoot([&](GameObject* root) { root->AppendComponentsInChildren(out, includeInactive); });
}
template <class T>
T* FindObjectOfType(bool includeInactive = false) {
    T* found = nullptr;
    ForEachLoadedRoot([&](GameObject* root) {
        if (!found) found = root->GetComponentInChildren<T>(includeInactive);
    });
    return found;
}

// Deep copy of an object hierarchy into the active scene (under parent when given). References that
// point inside the copied hierarchy are remapped to the copy; others are kept.
GameObject* Instantiate(const GameObject* original);
GameObject* Instantiate(const GameObject* original, Transform* parent);
GameObject* Instantiate(const GameObject* original, Vector3 position, Quaternion rotation,
                        Transform* parent = nullptr);
// The same, returning the matching component of the copy.
template <class T>
    requires std::is_base_of_v<Component, T>
T* Instantiate(const T* original, Vector3 position, Quaternion rotation, Transform* parent = nullptr);

template <class T>
    requires std::is_base_of_v<Component, T>
T* Instantiate(const T* original, Vector3 position, Quaternion rotation, Transform* parent) {
    if (!original) return nullptr;
    const GameObject* source = original->gameObject();
    GameObject* copy = Instantiate(source, position, rotation, parent);
    if (!copy) return nullptr;
    int index = engine_detail::ComponentIndex(original);
    return dynamic_cast<T*>(copy->components().at(index).get());
}
