/*
 * Owns the scenes and switches between them. LoadScene only records a request; ApplyPendingLoad
 * later resolves it against the build list, builds the new scene, destroys the old one and
 * activates the new. A separate holder scene, made on demand and never the target of a switch,
 * keeps its objects across loads.
 */
#include "platform/core/Scene.h"

#include <fstream>
#include <optional>
#include <variant>

#include "platform/core/ContentSource.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

namespace {
struct SceneState {
    std::vector<std::unique_ptr<Scene>> scenes;  // the active scene first, the kept-objects holder last
    // Both raw pointers refer to entries of scenes, which owns them.
    Scene* active = nullptr;
    Scene* keep = nullptr;
    std::optional<std::variant<std::string, int>> pending;
};
SceneState& State() {
    static SceneState s;
    return s;
}

Scene* EnsureKeepScene() {
    auto& s = State();
    if (!s.keep) {
        auto scene = std::make_unique<Scene>();
        scene->name = "DontDestroyOnLoad";
        scene->isLoaded = true;
        s.keep = scene.get();
        s.scenes.push_back(std::move(scene));
    }
    return s.keep;
}

// Without an installed content source the list is empty, so no name or index resolves.
std::vector<std::string> BuildList() {
    ContentSource* source = ContentSource::Installed();
    return source ? source->SceneNames() : std::vector<std::string>{};
}
}  // namespace

// Leaves out roots that are dead but still stored, so the result can be shorter than rootCount().
std::vector<GameObject*> Scene::GetRootGameObjects() const {
    std::vector<GameObject*> out;
    for (auto& r : roots_)
        if (r->IsAlive()) out.push_back(r.get());
    return out;
}

// One request is held at a time: a second call before the switch replaces the first, whether by
// name or index.
void SceneManager::LoadScene(const std::string& name) { State().pending = name; }
void SceneManager::LoadScene(int buildIndex) { State().pending = buildIndex; }
bool SceneManager::HasPendingLoad() { return State().pending.has_value(); }

Scene* SceneManager::CreateScene(const std::string& name) {
    auto& s = State();
    // The holder is created before the new scene goes to the front, which keeps it last in the
    // list.
    EnsureKeepScene();
    auto scene = std::make_unique<Scene>();
    scene->name = name;
    scene->isLoaded = true;
    Scene* raw = scene.get();
    // The previously active scene isn't unloaded; it moves back one place and stays loaded.
    s.scenes.insert(s.scenes.begin(), std::move(scene));
    s.active = raw;
    return raw;
}

Scene* SceneManager::GetActiveScene() {
    auto& s = State();
    // Callers get a scene even before anything was loaded.
    if (!s.active) CreateScene("Untitled");
    return s.active;
}

Scene* SceneManager::DontDestroyOnLoadScene() { return EnsureKeepScene(); }

std::vector<Scene*> SceneManager::LoadedScenes() {
    std::vector<Scene*> out;
    for (auto& sc : State().scenes)
        if (sc->isLoaded) out.push_back(sc.get());
    return out;
}

// Iterates the stored lists directly, so visit must not add or remove scenes or root objects.
void SceneManager::VisitLoadedRoots(void (*visit)(GameObject* root, void* context), void* context) {
    for (auto& scene : State().scenes) {
        if (!scene->isLoaded) continue;
        for (auto& root : scene->roots_)
            if (root->IsAlive()) visit(root.get(), context);
    }
}

int SceneManager::sceneCountInBuildSettings() { return static_cast<int>(BuildList().size()); }

std::string SceneManager::SceneNameAt(int buildIndex) {
    auto names = BuildList();
    // With the list Start, Game, index 1 gives "Game", while -1 and 2 give an empty string.
    return buildIndex >= 0 && buildIndex < static_cast<int>(names.size()) ? names[buildIndex] : std::string();
}

void SceneManager::ApplyPendingLoad() {
    auto& s = State();
    if (!s.pending) return;
    auto request = *s.pending;
    // Cleared before the work starts, so a failed load isn't retried each frame and a LoadScene
    // call made during the switch stays pending for the next one.
    s.pending.reset();
    auto names = BuildList();
    int index = -1;
    if (auto* n = std::get_if<std::string>(&request)) {
        // Runs to the end of the list, so for a name listed twice the last index is used.
        for (size_t i = 0; i < names.size(); ++i)
            if (names[i] == *n) index = static_cast<int>(i);
        if (index < 0) {
            Debug::LogError("Scene '" + *n +
                            "' couldn't be loaded because it has not been added to the build settings.");
            return;
        }
    } else {
        index = std::get<int>(request);
        if (index < 0 || index >= static_cast<int>(names.size())) {
            Debug::LogError("Cannot load scene: Invalid scene index " + std::to_string(index) + ".");
            return;
        }
    }
    // Build the new scene first, so a broken file leaves the old one running.
    auto scene = std::make_unique<Scene>();
    scene->name = names[index];
    scene->buildIndex = index;
    ContentSource* source = ContentSource::Installed();
    if (!source || !source->BuildScene(names[index], *scene)) return;

    EnsureKeepScene();
    if (s.active) {
        Scene* old = s.active;
        // The returned list is a copy, so destroying a root can't disturb the loop. The old scene
        // is still the active one while its objects go.
        for (GameObject* root : old->GetRootGameObjects()) Engine::DestroyNow(root);
        old->isLoaded = false;
        for (auto it = s.scenes.begin(); it != s.scenes.end(); ++it)
            if (it->get() == old) {
                s.scenes.erase(it);
                break;
            }
    }
    // Taken before the move, which leaves the unique_ptr empty.
    Scene* raw = scene.get();
    s.scenes.insert(s.scenes.begin(), std::move(scene));
    s.active = raw;
    // Set before activation, so code run by ActivateScene already finds the scene among the loaded
    // ones.
    raw->isLoaded = true;
    Engine::ActivateScene(raw);
}

void SceneManager::Reset() {
    auto& s = State();
    s.pending.reset();
    // Both pointers are dropped before the scenes they refer to are destroyed.
    s.active = nullptr;
    s.keep = nullptr;
    s.scenes.clear();
}
