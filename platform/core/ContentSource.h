// What the engine takes from the content layer, which stands above it: copies of templates for
// Instantiate, and the scene build list and scene files for SceneManager. The content layer installs its
// source when the program starts; until then nothing can be copied or loaded (logged as an error).
#pragma once

#include <memory>
#include <string>
#include <vector>

class GameObject;
class Scene;

class ContentSource {
  public:
    virtual ~ContentSource() = default;
    // A deep copy of a hierarchy, detached and not woken, references inside it pointing into the copy;
    // null when it cannot be copied.
    virtual std::unique_ptr<GameObject> CopyTemplate(const GameObject& original) = 0;
    // The scene names in build order.
    virtual std::vector<std::string> SceneNames() = 0;
    // Builds the named scene's objects into scene (not yet woken); false, with errors logged, on any error.
    virtual bool BuildScene(const std::string& sceneName, Scene& scene) = 0;

    // The installed source; the previous one is returned (null the first time).
    static ContentSource* Install(ContentSource* source);
    // The installed source, or null.
    static ContentSource* Installed();
};
