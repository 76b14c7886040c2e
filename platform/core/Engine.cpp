/*
 * Runs the frame and the life of objects within it. Step advances time, then runs Start, the fixed
 * steps, Update, waiting routines and delays, LateUpdate and the render hook, and ends with due
 * destructions and a pending scene load. Components enter the dispatch list when EnabledChanged
 * first wakes them and leave it in DestroyNow. Dispatch walks a snapshot of that list, so
 * callbacks may add or destroy components; destroyed ones stay in a graveyard until the frame
 * ends, which keeps the snapshot's raw pointers valid.
 */
#include "platform/core/Engine.h"

#include <algorithm>
#include <deque>

#include "platform/core/Async.h"
#include "platform/core/ContentSource.h"
#include "platform/core/Input.h"
#include "platform/core/Log.h"
#include "platform/core/Routine.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"

namespace {
struct PendingDestroy {
    Ref<Object> target;
    // The object is due once Time::time reaches this value.
    double at;
};

struct EngineState {
    std::vector<Component*> dispatch;  // awake components, by (execution order, creation order)
    // Held as Refs, since a component may be destroyed before its Start comes up.
    std::vector<Ref<Component>> pendingStart;
    std::vector<PendingDestroy> pendingDestroy;
    // Objects waiting for their memory to be released; a callback still running or a snapshot may
    // point at them until then.
    std::vector<std::unique_ptr<Object>> graveyard;
    long nextSequence = 1;
    // Game time not yet used by fixed steps; the rest carries over to the next frame.
    double fixedAccumulator = 0;
    std::function<void()> renderHook;
    // The lists a phase walks, one per nesting level (a callback may dispatch again; a deque keeps the
    // outer ones in place), kept so that a frame allocates nothing once they have grown.
    std::deque<std::vector<Component*>> phaseLists;
    size_t phaseDepth = 0;
};
EngineState& S() {
    static EngineState s;
    return s;
}

// Added by the layers above while the program starts, so kept apart from the state Reset clears.
std::vector<void (*)()>& ResetSteps() {
    static std::vector<void (*)()> steps;
    return steps;
}

std::unique_ptr<GameObject> CopyTemplate(const GameObject& original) {
    ContentSource* source = ContentSource::Installed();
    if (!source) {
        Debug::LogError("No content source is installed: \"" + original.name + "\" cannot be copied.");
        return nullptr;
    }
    return source->CopyTemplate(original);
}

bool Before(const Component* a, const Component* b) {
    int oa = a->ExecutionOrder(), ob = b->ExecutionOrder();
    // The dispatch list is sorted and searched by this order, so a component's ExecutionOrder must
    // not change while it is registered, or Unregister would miss it.
    return oa != ob ? oa < ob : a->GetInstanceID() < b->GetInstanceID();
}

void Register(Component* c) {
    auto& d = S().dispatch;
    d.insert(std::upper_bound(d.begin(), d.end(), c, Before), c);
}

void Unregister(Component* c) {
    auto& d = S().dispatch;
    auto it = std::lower_bound(d.begin(), d.end(), c, Before);
    if (it != d.end() && *it == c) d.erase(it);
}

bool IsTransform(const Component* c) { return dynamic_cast<const Transform*>(c) != nullptr; }

// Components of a hierarchy in hierarchy order (object first, then its children depth first).
void Collect(GameObject* g, std::vector<Component*>& out, bool activeOnly) {
    // An inactive object cuts off its whole subtree, even children that are active themselves.
    if (activeOnly && !g->activeSelf()) return;
    for (auto& c : g->components())
        if (c->IsAlive() && !IsTransform(c.get())) out.push_back(c.get());
    for (auto& child : g->children()) Collect(child.get(), out, activeOnly);
}

void Collect(GameObject* g, std::vector<GameObject*>& out) {
    out.push_back(g);
    for (auto& child : g->children()) Collect(child.get(), out);
}

// Awake then OnEnable, per component, in execution order.
void Wake(std::vector<Component*>& comps) {
    // Equal orders keep the hierarchy order in which Collect found them, not the order of
    // creation.
    std::stable_sort(comps.begin(), comps.end(),
                     [](Component* a, Component* b) { return a->ExecutionOrder() < b->ExecutionOrder(); });
    for (Component* c : comps) {
        // Asked just before each wake, because the Awake of an earlier component may have
        // destroyed or deactivated this one.
        if (!c->IsAlive() || !c->gameObject()->activeInHierarchy()) continue;
        Engine::EnabledChanged(c, true);
    }
}

// Calls every awake component as the list stood when the phase began: components woken during the phase
// wait for the next one.
template <class F>
void Dispatch(F call) {
    auto& s = S();
    if (s.phaseLists.size() <= s.phaseDepth) s.phaseLists.emplace_back();
    std::vector<Component*>& snapshot = s.phaseLists[s.phaseDepth];
    snapshot.assign(s.dispatch.begin(), s.dispatch.end());
    // Raised before the calls, so that a nested Dispatch takes the next list instead of
    // overwriting this one.
    ++s.phaseDepth;
    for (Component* c : snapshot) {
        // An earlier callback of the same phase may have destroyed or disabled this component.
        if (!c->IsAlive() || !c->isActiveAndEnabled()) continue;
        Engine::Guarded([&] { call(c); }, c);
    }
    --s.phaseDepth;
}

void FreeGraveyard();
}  // namespace

void Engine::StartPhase() {
    // The queue is emptied first, so a component enabled from within a Start waits for the next
    // StartPhase.
    auto pending = std::move(S().pendingStart);
    S().pendingStart.clear();
    std::vector<Component*> due;
    for (auto& r : pending)
        if (Component* c = r.TryGet()) due.push_back(c);
    std::stable_sort(due.begin(), due.end(), Before);
    for (Component* c : due) {
        // Cleared even when Start is skipped, so that a component disabled in the meantime can
        // queue again when it is next enabled.
        c->startQueued_ = false;
        if (c->started_ || !c->isActiveAndEnabled()) continue;
        c->started_ = true;
        Guarded([&] { c->Start(); }, c);
    }
}

namespace {

void FreeGraveyard() {
    // Taken out of the shared list first: objects buried by a destructor land in the fresh list
    // and wait for the next call.
    auto dead = std::move(S().graveyard);
    S().graveyard.clear();
    dead.clear();
}

void EndOfFrame() {
    auto& s = S();
    // Destruction may queue more destruction (OnDestroy); run until nothing due is left.
    for (int pass = 0; pass < 16; ++pass) {
        // The cap on passes keeps OnDestroy callbacks that queue ever more objects from holding
        // the frame forever; what is left waits for the next frame.
        std::vector<Ref<Object>> due;
        for (auto it = s.pendingDestroy.begin(); it != s.pendingDestroy.end();) {
            if (!it->target) {
                it = s.pendingDestroy.erase(it);
            } else if (Time::time >= it->at) {
                // Gathered before anything is destroyed, because callbacks may call Destroy and
                // grow the list being walked.
                due.push_back(it->target);
                it = s.pendingDestroy.erase(it);
            } else {
                ++it;
            }
        }
        if (due.empty()) break;
        // Destroying a parent earlier in this pass may have taken this object with it, so the Ref
        // is asked again.
        for (auto& r : due)
            if (Object* o = r.TryGet()) Engine::DestroyNow(o);
    }
    // Loading comes after the due destructions and before the graveyard is freed, so whatever the
    // load buries goes in the same frame.
    SceneManager::ApplyPendingLoad();
    FreeGraveyard();
}
}  // namespace

namespace {
// " (in Type on "object")", or nothing without a component.
std::string Where(const Component* where) {
    if (!where || !where->gameObject()) return "";
    return " (in " + where->TypeName() + " on \"" + where->gameObject()->name + "\")";
}
}  // namespace

void Engine::ReportException(const std::exception& e, const Component* where) {
    // Engine errors other than null references are logged with their message alone; the rest also
    // name the component and its object.
    const bool deliberate =
        dynamic_cast<const EngineError*>(&e) && !dynamic_cast<const NullReferenceError*>(&e);
    Debug::LogError(deliberate ? std::string(e.what()) : e.what() + Where(where));
}

void Engine::ReportUnknownException(const Component* where) {
    Debug::LogError("Unknown exception in a callback." + Where(where));
}

void Engine::ComponentAdded(Component* c) {
    GameObject* g = c->gameObject();
    // Elsewhere the component stays asleep until its hierarchy is activated.
    if (!g->IsInLiveScene() || !g->activeInHierarchy()) return;
    std::vector<Component*> one{c};
    Wake(one);
}

void Engine::Activate(GameObject* root) {
    if (!root->IsInLiveScene()) return;
    std::vector<Component*> comps;
    // Only the active part of the hierarchy below root; root itself must be active in the hierarchy.
    if (!root->activeInHierarchy()) return;
    Collect(root, comps, true);
    Wake(comps);
}

void Engine::ActivateScene(Scene* scene) {
    std::vector<Component*> comps;
    // The components of all roots go into one list, so execution order holds across the scene and
    // not just within a root.
    for (GameObject* root : scene->GetRootGameObjects()) Collect(root, comps, true);
    Wake(comps);
}

void Engine::Deactivate(GameObject* root) {
    std::vector<Component*> comps;
    // Inactive children are included; enableCalled_ tells which components are still owed an
    // OnDisable.
    Collect(root, comps, false);
    for (Component* c : comps) {
        if (!c->IsAlive()) continue;
        if (c->enableCalled_) {
            // Cleared before the callback, so that a nested deactivation does not call OnDisable
            // twice.
            c->enableCalled_ = false;
            Guarded([&] { c->OnDisable(); }, c);
        }
        // Applies to disabled components too: EnabledChanged does not stop routines, but
        // deactivating the object does.
        RoutineScheduler::StopAllOf(c);
    }
}

// Brings a component's callbacks in line with its effective state: Awake once when it first is on an
// active object of a live scene, OnEnable / OnDisable as it becomes enabled or not.
void Engine::EnabledChanged(Component* c, bool /*enabled*/) {
    GameObject* g = c->gameObject();
    if (!c->IsAlive() || !g->IsInLiveScene() || !g->activeInHierarchy()) return;
    if (!c->awoken_) {
        // Set before Awake runs, so that a SetEnabled call inside Awake does not wake the
        // component again.
        c->awoken_ = true;
        c->sequence_ = S().nextSequence++;
        Register(c);
        Guarded([&] { c->Awake(); }, c);
        // If Awake destroyed the component or deactivated its object, OnEnable does not follow
        // now.
        if (!c->IsAlive() || !g->activeInHierarchy()) return;
    }
    // Read after Awake, so a component that disables itself there gets no OnEnable.
    bool on = c->IsEnabledSelf();
    if (on && !c->enableCalled_) {
        c->enableCalled_ = true;
        Guarded([&] { c->OnEnable(); }, c);
        // Start is queued rather than called, and startQueued_ keeps repeated enabling from
        // queueing it twice.
        if (c->IsAlive() && !c->started_ && !c->startQueued_) {
            c->startQueued_ = true;
            S().pendingStart.emplace_back(c);
        }
    } else if (!on && c->enableCalled_) {
        c->enableCalled_ = false;
        Guarded([&] { c->OnDisable(); }, c);
    }
}

void Engine::DestroyNow(Object* obj) {
    if (!obj || !obj->IsAlive()) return;
    if (auto* g = dynamic_cast<GameObject*>(obj)) {
        std::vector<Component*> comps;
        Collect(g, comps, false);
        // The whole hierarchy gets OnDisable before the first OnDestroy, so no OnDestroy runs
        // while a sibling is still to be disabled.
        for (Component* c : comps)
            if (c->enableCalled_ && c->IsAlive()) {
                c->enableCalled_ = false;
                Guarded([&] { c->OnDisable(); }, c);
            }
        // A component that never woke gets no OnDestroy.
        for (Component* c : comps)
            if (c->awoken_ && c->IsAlive()) Guarded([&] { c->OnDestroy(); }, c);
        if (!g->IsAlive()) return;  // destroyed from inside its own callbacks
        std::vector<GameObject*> objects;
        // Collected only after the callbacks, which may have added or removed children. Walking
        // components() directly also marks the transforms, which the component list leaves out.
        Collect(g, objects);
        for (GameObject* o : objects) {
            for (auto& c : o->components()) {
                RoutineScheduler::StopAllOf(c.get());
                if (c->awoken_) Unregister(c.get());
                c->MarkDestroyed();
            }
            o->MarkDestroyed();
        }
        // Ownership moves from the parent or scene to the graveyard, so raw pointers to the
        // hierarchy stay valid until the frame ends.
        std::unique_ptr<GameObject> owned = g->Detach();
        g->SetSceneRecursive(nullptr);
        if (owned) S().graveyard.push_back(std::move(owned));
        return;
    }
    if (auto* c = dynamic_cast<Component*>(obj)) {
        if (IsTransform(c)) {
            Debug::LogError("Destroying the transform component is not permitted. Destroy the GameObject instead.");
            return;
        }
        if (c->enableCalled_) {
            c->enableCalled_ = false;
            Guarded([&] { c->OnDisable(); }, c);
        }
        if (c->awoken_ && c->IsAlive()) Guarded([&] { c->OnDestroy(); }, c);
        if (!c->IsAlive()) return;
        RoutineScheduler::StopAllOf(c);
        if (c->awoken_) Unregister(c);
        c->MarkDestroyed();
        auto& list = c->gameObject()->components_;
        // The component leaves its object's list at once, while its memory lives on in the
        // graveyard.
        auto it = std::find_if(list.begin(), list.end(), [c](auto& p) { return p.get() == c; });
        if (it != list.end()) {
            S().graveyard.push_back(std::move(*it));
            list.erase(it);
        }
        return;
    }
    // Any other object is only marked; its owner keeps the memory.
    obj->MarkDestroyed();
}

void Engine::Bury(std::unique_ptr<Object> obj) {
    if (obj) S().graveyard.push_back(std::move(obj));
}

// Disabled components count too, as they stay registered once awake.
size_t Engine::LiveComponentCount() { return S().dispatch.size(); }

void Engine::SetRenderHook(std::function<void()> hook) { S().renderHook = std::move(hook); }

void Engine::Step(float unscaledDeltaTime) {
    auto& s = S();
    Input::NewFrame();
    ++Time::frameCount;
    Time::unscaledDeltaTime = unscaledDeltaTime;
    Time::unscaledTime += unscaledDeltaTime;
    // Capped first and scaled second: a 0.5 s frame with a maximum of 0.1 and a scale of 2
    // advances game time by 0.2 s, while unscaledTime gains the full 0.5.
    float frameDelta = std::min(unscaledDeltaTime, Time::maximumDeltaTime) * Time::timeScale;
    Time::deltaTime = frameDelta;
    Time::time += frameDelta;

    // Runs ahead of the update phases, which pass over components that have not started.
    StartPhase();

    s.fixedAccumulator += frameDelta;
    // The small allowance lets a step run when rounding leaves the sum just short of it. With a
    // step of 0.02, a 0.05 s frame runs two steps and carries 0.01 over.
    while (Time::fixedDeltaTime > 0 && s.fixedAccumulator >= Time::fixedDeltaTime - 1e-7) {
        s.fixedAccumulator -= Time::fixedDeltaTime;
        Time::fixedTime += Time::fixedDeltaTime;
        Time::inFixedTimeStep = true;
        // Callbacks in a fixed step read the step's length as deltaTime; the frame's own value is
        // put back before Update.
        Time::deltaTime = Time::fixedDeltaTime;
        Dispatch([](Component* c) {
            if (c->HasStarted()) c->FixedUpdate();
        });
        Time::inFixedTimeStep = false;
        Time::deltaTime = frameDelta;
        RoutineScheduler::AfterFixedStep();
    }

    Dispatch([](Component* c) {
        if (c->HasStarted()) c->Update();
    });
    // Routines and delays resume between Update and LateUpdate, so LateUpdate sees what they
    // changed.
    RoutineScheduler::AfterUpdate();
    DelayScheduler::AfterUpdate();
    Dispatch([](Component* c) {
        if (c->HasStarted()) c->LateUpdate();
    });
    if (s.renderHook) Guarded(s.renderHook);
    EndOfFrame();
}

void Engine::Quit() {
    // Sent to enabled components whether or not they have started; suspended coroutines are
    // dropped only afterwards.
    Dispatch([](Component* c) { c->OnApplicationQuit(); });
    RoutineScheduler::Clear();
    DelayScheduler::Clear();
}

void Engine::SendApplicationFocus(bool hasFocus) {
    Dispatch([hasFocus](Component* c) { c->OnApplicationFocus(hasFocus); });
}

void Engine::AddResetStep(void (*step)()) {
    ResetSteps().push_back(step);
}

void Engine::Reset() {
    auto& s = S();
    // Suspended coroutines go first, while the objects their frames may refer to still exist.
    RoutineScheduler::Clear();
    DelayScheduler::Clear();
    for (auto step : ResetSteps()) step();
    // Marked without calling OnDisable or OnDestroy here.
    for (Component* c : s.dispatch) c->MarkDestroyed();
    s.dispatch.clear();
    s.pendingStart.clear();
    s.pendingDestroy.clear();
    s.fixedAccumulator = 0;
    s.renderHook = nullptr;
    // Reaches the objects themselves and the components that never woke, which the dispatch list
    // does not hold.
    for (Scene* scene : SceneManager::LoadedScenes()) {
        for (GameObject* root : scene->GetRootGameObjects()) {
            std::vector<GameObject*> objects;
            Collect(root, objects);
            for (GameObject* o : objects) {
                for (auto& c : o->components()) c->MarkDestroyed();
                o->MarkDestroyed();
            }
        }
    }
    SceneManager::Reset();
    Input::Reset();
    FreeGraveyard();
    Time::Reset();
}

void Engine::KeepAcrossLoads(GameObject* root) {
    Scene* keep = SceneManager::DontDestroyOnLoadScene();
    if (root->scene() == keep) return;
    std::unique_ptr<GameObject> owned = root->Detach();
    if (!owned) return;
    keep->roots_.push_back(std::move(owned));
    root->SetSceneRecursive(keep);
}

GameObject* Engine::Place(std::unique_ptr<GameObject> copy, Transform* parent,
                          const std::pair<Vector3, Quaternion>* worldPose) {
    // Taken before the move below empties copy.
    GameObject* raw = copy.get();
    Scene* scene = parent ? parent->gameObject()->scene() : SceneManager::GetActiveScene();
    if (parent) {
        raw->parent_ = parent->gameObject();
        parent->gameObject()->children_.push_back(std::move(copy));
    } else {
        scene->roots_.push_back(std::move(copy));
    }
    raw->SetSceneRecursive(scene);
    raw->transform()->MarkDirty();
    // Without a pose the copy keeps the template's local placement under its new parent.
    if (worldPose) raw->transform()->SetPositionAndRotation(worldPose->first, worldPose->second);
    // Comes last because it runs Awake and OnEnable, which should find the parent, scene and pose
    // already set.
    Activate(raw);
    return raw;
}

void Destroy(Object* obj, float delaySeconds) {
    if (!obj || !obj->IsAlive()) return;
    // A negative delay counts as 0, which makes the object due at the end of the current frame.
    // The delay runs in scaled time, so it stands still while timeScale is 0.
    S().pendingDestroy.push_back({Ref<Object>(obj), Time::time + std::max(0.0f, delaySeconds)});
}

void DestroyImmediate(Object* obj) { Engine::DestroyNow(obj); }

void DontDestroyOnLoad(Object* obj) {
    GameObject* g = dynamic_cast<GameObject*>(obj);
    if (!g)
        if (auto* c = dynamic_cast<Component*>(obj)) g = c->gameObject();
    if (!g || !g->IsAlive()) return;
    if (g->parentObject()) {
        Debug::LogWarning("DontDestroyOnLoad only works for root GameObjects or components on root GameObjects.");
        return;
    }
    Engine::KeepAcrossLoads(g);
}

GameObject* Instantiate(const GameObject* original) {
    if (!original) return nullptr;
    // The template's world pose becomes the copy's world pose, as the copy has no parent.
    return Instantiate(original, original->transform()->position(), original->transform()->rotation(), nullptr);
}

GameObject* Instantiate(const GameObject* original, Transform* parent) {
    if (!original) return nullptr;
    std::unique_ptr<GameObject> copy = CopyTemplate(*original);
    if (!copy) return nullptr;
    copy->name = original->name + "(Clone)";
    return Engine::Place(std::move(copy), parent, nullptr);
}

GameObject* Instantiate(const GameObject* original, Vector3 position, Quaternion rotation, Transform* parent) {
    if (!original) return nullptr;
    std::unique_ptr<GameObject> copy = CopyTemplate(*original);
    if (!copy) return nullptr;
    copy->name = original->name + "(Clone)";
    std::pair<Vector3, Quaternion> pose{position, rotation};
    return Engine::Place(std::move(copy), parent, &pose);
}

namespace engine_detail {
int ComponentIndex(const Component* c) {
    auto& list = c->gameObject()->components();
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == c) return static_cast<int>(i);
    // Reached for a destroyed component, which is no longer in its object's list.
    return -1;
}
}  // namespace engine_detail
