// Content files: scenes, templates and data assets as JSON.
//
// A scene or template: {"objects": [{"id": 1, "name": "Board", "active": true, "layer": 0, "tag": "..",
//   "transform": {"position": [..], "rotation": [..], "scale": [..]}, "children": [..],
//   "components": [{"type": "ElasticsController", ...fields}]}]}
// A data asset: {"type": "ElasticData", ...fields}.
// A class with a stored field called "type" is named under "$type" instead, so both fit in one node:
//   {"$type": "BasicElastic", "type": 0, ...}
//
// A file that is missing, malformed, names an unknown type or field, gives a value of the wrong type or a
// reference that resolves to nothing is a load error: every problem goes to the error log as
// "file: /json/path: reason", and nothing of the file is built.
#pragma once

#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "platform/core/Reflection.h"

class Component;
class GameObject;
class Scene;

class Content {
  public:
    // The content folder: PINBAND_CONTENT_DIR when set, else the one the build was configured with.
    static std::string Root();
    static void SetRoot(const std::string& root);
    static std::string ScenePath(const std::string& sceneName);
    static void ReadBuildList(std::vector<std::string>& names);

    // Parses a file; logs and returns false when it is missing or not JSON.
    static bool ReadJsonFile(const std::string& path, Json& out);

    // Builds a scene file's objects into scene (not yet woken). False, with errors logged, on any error,
    // a scene without a component it requires among them.
    static bool BuildScene(const std::string& path, Scene& scene);
    // A scene of that name cannot run without a component of that type: from now on a file of it lacking
    // one is refused. The program names its own scenes' needs (scenes made for a test need none of them).
    static void RequireInScene(const std::string& sceneName, std::type_index componentType);
    // Builds the top-level objects of a parsed object document, detached and not woken.
    static std::vector<std::unique_ptr<GameObject>> BuildObjects(const Json& doc, LoadReport& report);
    // Builds a data asset from a parsed asset document.
    static std::unique_ptr<Object> BuildAsset(const Json& doc, LoadReport& report);

    // A deep copy of a hierarchy, detached and not woken: references inside it point into the copy. Made
    // field by field, it is the copy CloneThroughDocument makes.
    static std::unique_ptr<GameObject> Clone(const GameObject& original);
    // The same copy by writing the hierarchy's document and building it again: the direct copy's yardstick.
    static std::unique_ptr<GameObject> CloneThroughDocument(const GameObject& original);
    // The hierarchy as a content document; references outside it are written as "$instanceId".
    static Json Dump(const GameObject& root);
    // An object's own fields (component or asset) as JSON.
    static Json DumpFields(Object& obj);
    // Where a component of a loaded file stands in that file ("/objects/0/children/2/components/1"), for
    // errors found after loading.
    static std::string JsonPathOf(const Component& component);
};
