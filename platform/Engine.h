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

#include "platform/GameObject.h"
#include "platform/Math.h"

class Scene;

class Engine {
public:
    // Runs one frame of unscaledDeltaTime real seconds.
    static void Step(float unscaledDeltaTime);
    // Destroys every scene, routine, delay and cached resource and resets the clock (between tests).
    static void Reset();
    // Calls OnApplicationQuit on every live component.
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

    // Calls f, writing an escaped exception to the error log.
    template <class F>
    static void Guarded(F&& f) {
        try {
            f();
        } catch (const std::exception& e) {
            ReportException(e);
        } catch (...) {
            ReportUnknownException();
        }
    }
    static void ReportException(const std::exception& e);
    static void ReportUnknownException();

    // Moves a top-level object into the holder of objects kept across loads.
    static void KeepAcrossLoads(GameObject* root);
    // Puts a freshly built copy into the active scene (under parent when given), at the given world
    // pose when given, and wakes it.
    static GameObject* Place(std::unique_ptr<GameObject> copy, Transform* parent,
                             const std::pair<Vector3, Quaternion>* worldPose);

private:
    static void StartPhase();
};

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

// Components of class T on active objects of the loaded scenes, in hierarchy order.
template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive = false);
template <class T>
T* FindObjectOfType(bool includeInactive = false) {
    auto all = FindObjectsOfType<T>(includeInactive);
    return all.empty() ? nullptr : all.front();
}

// Implementation details of the templates above.
namespace engine_detail {
std::vector<GameObject*> LoadedRoots();
int ComponentIndex(const Component* c);
}  // namespace engine_detail

template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive) {
    std::vector<T*> out;
    for (GameObject* root : engine_detail::LoadedRoots()) {
        auto found = root->GetComponentsInChildren<T>(includeInactive);
        out.insert(out.end(), found.begin(), found.end());
    }
    return out;
}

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
