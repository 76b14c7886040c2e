// Scenes and their loading. Scene files live in content/scenes/NAME.json and are numbered by the build
// list content/scenes/build.json (["Start", "Game", ...]).
#pragma once

#include <memory>
#include <string>
#include <vector>

class GameObject;

class Scene {
public:
    std::string name;
    int buildIndex = -1;
    bool isLoaded = false;
    std::vector<GameObject*> GetRootGameObjects() const;
    int rootCount() const { return static_cast<int>(roots_.size()); }

private:
    friend class GameObject;
    friend class Engine;
    friend class SceneManager;
    friend class ContentBuilder;
    friend class Content;
    friend class Transform;
    std::vector<std::unique_ptr<GameObject>> roots_;
};

class SceneManager {
public:
    // Switches at the end of the current frame; objects of the old scene are destroyed except those
    // kept with DontDestroyOnLoad. An unknown name or index is logged and ignored.
    static void LoadScene(const std::string& name);
    static void LoadScene(int buildIndex);
    // A new, empty scene that becomes the active one now (tests and tools).
    static Scene* CreateScene(const std::string& name);
    static Scene* GetActiveScene();
    // The holder of objects kept across loads.
    static Scene* DontDestroyOnLoadScene();
    static std::vector<Scene*> LoadedScenes();
    // Calls visit(root, context) for every live top-level object of the loaded scenes, in order, without
    // building a list.
    static void VisitLoadedRoots(void (*visit)(GameObject* root, void* context), void* context);
    static int sceneCountInBuildSettings();
    static std::string SceneNameAt(int buildIndex);
    // Performs a pending switch; called by the engine at the end of the frame.
    static void ApplyPendingLoad();
    static bool HasPendingLoad();
    static void Reset();
};
