// Templates and data assets under content/Resources, loaded once and shared.
//   Resources::Load<GameObject>("Levels/Level1")   a template (never woken; copy it with Instantiate)
//   Resources::Load<ElasticData>("colors/red")      a data asset
#pragma once

#include <string>
#include <vector>

class Object;

class Resources {
  public:
    // The cached object, loading it on first use; null (with the reason logged) when the path names no
    // readable resource.
    static Object* LoadObject(const std::string& path);
    template <class T>
    static T* Load(const std::string& path) {
        return dynamic_cast<T*>(LoadObject(path));
    }
    // True when a file exists for the path (nothing is loaded or logged).
    static bool Exists(const std::string& path);
    // Resource paths of the files directly in a folder ("Levels" → "Levels/Level1", ...), sorted.
    static std::vector<std::string> List(const std::string& folder);
    static std::string FilePath(const std::string& path);
    // A content-relative name that stays inside the content folder (no "..", no absolute path).
    static bool IsResourcePath(const std::string& path);
    static void UnloadAll();
};
