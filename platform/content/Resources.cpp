/*
 * Turns resource paths into shared objects, each built from its JSON file on first use and then
 * served from a cache. The cache owns the objects and callers get plain pointers, which hold until
 * the entry is replaced or the cache is cleared. A second set holds the paths being built at the
 * moment, so a load that comes round to its own path ends in an error instead of endless
 * recursion.
 */
#include "platform/content/Resources.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <memory>
#include <set>

#include "platform/content/Content.h"
#include "platform/core/Asset.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

namespace {
std::map<std::string, std::unique_ptr<Object>>& Cache() {
    static std::map<std::string, std::unique_ptr<Object>> cache;
    return cache;
}
std::set<std::string>& Loading() {
    static std::set<std::string> loading;
    return loading;
}

// Paths are content-relative names; anything that could leave the folder is refused.
bool IsSafePath(const std::string& path) {
    if (path.empty() || path[0] == '/' || path.find('\\') != std::string::npos) return false;
    // Whole parts are compared: "Levels/../x" is refused, while "Levels/a..b" passes.
    for (auto& part : std::filesystem::path(path))
        if (part == "..") return false;
    return true;
}
}  // namespace

std::string Resources::FilePath(const std::string& path) {
    return Content::Root() + "/Resources/" + path + ".json";
}

bool Resources::IsResourcePath(const std::string& path) {
    return IsSafePath(path);
}

bool Resources::Exists(const std::string& path) {
    return IsSafePath(path) && std::filesystem::is_regular_file(FilePath(path));
}

Object* Resources::LoadObject(const std::string& path) {
    auto& cache = Cache();
    // A cached object that is no longer alive counts as absent: the file is read again and the new
    // object replaces it.
    if (auto it = cache.find(path); it != cache.end() && it->second->IsAlive()) return it->second.get();
    if (!IsSafePath(path)) {
        Debug::LogError("Resources: \"" + path + "\" is not a resource path");
        return nullptr;
    }
    if (Loading().count(path)) {
        Debug::LogError(FilePath(path) + ": /: refers back to itself");
        return nullptr;
    }
    Json doc;
    if (!Content::ReadJsonFile(FilePath(path), doc)) return nullptr;
    Loading().insert(path);
    LoadReport report{FilePath(path), {}};
    std::unique_ptr<Object> loaded;
    // The "objects" key alone decides whether the file is built as a template or as a data asset.
    if (doc.is_object() && doc.contains("objects")) {
        auto roots = Content::BuildObjects(doc, report);
        if (report.ok() && roots.size() != 1)
            report.Error("/objects", "a template holds exactly one top-level object");
        if (report.ok()) loaded = std::move(roots.front());
    } else {
        loaded = Content::BuildAsset(doc, report);
        if (auto* a = dynamic_cast<Asset*>(loaded.get())) {
            a->resourcePath = path;
            // The last part of the path becomes the name: "colors/red" gives "red".
            a->name = std::filesystem::path(path).filename().string();
        }
    }
    // Must run on success and failure alike, or later loads of this path would be reported as
    // circular.
    Loading().erase(path);
    if (!report.ok() || !loaded) {
        for (auto& e : report.errors) Debug::LogError(e);
        return nullptr;
    }
    Object* raw = loaded.get();
    cache[path] = std::move(loaded);
    return raw;
}

std::vector<std::string> Resources::List(const std::string& folder) {
    std::vector<std::string> out;
    if (!IsSafePath(folder)) return out;
    // With the error code, a folder that cannot be opened gives an empty list instead of an
    // exception.
    std::error_code ec;
    for (auto& entry : std::filesystem::directory_iterator(Content::Root() + "/Resources/" + folder, ec))
        if (entry.is_regular_file() && entry.path().extension() == ".json")
            out.push_back(folder + "/" + entry.path().stem().string());
    std::sort(out.begin(), out.end());
    return out;
}

void Resources::UnloadAll() { Cache().clear(); }

namespace {
// Initialising this constant registers the step during static initialisation; its value carries no
// meaning.
const bool unloadedOnReset = (Engine::AddResetStep(&Resources::UnloadAll), true);
}  // namespace
