/*
 * Turns JSON documents into game objects, scenes and assets, and turns live objects back into
 * JSON. ContentBuilder makes the whole hierarchy first and reads the fields second; ContentWriter
 * numbers the hierarchy first and writes second, so a reference may point forwards in both
 * directions. Classes describe their own fields through Fields, called with a FieldVisitor that
 * either reads or writes. Problems gather in a LoadReport, and a build that has any hands back
 * nothing. The root folder and the scene requirements are shared by the whole process, so they
 * must be set before the loads they concern.
 */
#include "platform/content/Content.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <unordered_map>

#include "platform/content/JsonReader.h"
#include "platform/content/Resources.h"
#include "platform/core/Asset.h"
#include "platform/core/ContentSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/TypeRegistry.h"

#ifndef PINBAND_CONTENT_DIR
#define PINBAND_CONTENT_DIR "content"
#endif

namespace {
// A static inside the function is made on first use, so a call during static initialisation of
// another source file already finds it. Empty means no override.
std::string& RootOverride() {
    static std::string root;
    return root;
}

std::set<std::pair<std::string, std::type_index>>& SceneRequirements() {
    static std::set<std::pair<std::string, std::type_index>> required;
    return required;
}

// Compares the exact class: a component of a class derived from the required one does not count.
bool HoldsComponent(const std::vector<std::unique_ptr<GameObject>>& roots, std::type_index type) {
    for (auto& root : roots)
        for (Component* c : root->GetComponentsInChildren<Component>(true))
            if (std::type_index(typeid(*c)) == type) return true;
    return false;
}

void LogReport(const LoadReport& report) {
    for (auto& e : report.errors) Debug::LogError(e);
}

// The key naming a node's class: "type", or "$type" for classes that have a stored field called "type".
const char* ClassKey(const Json& node) {
    return node.is_object() && node.contains("$type") ? "$type" : "type";
}

// Writes the class name next to already written fields without overwriting one of them.
void WriteClassName(Json& node, const std::string& name) {
    if (node.contains("type"))
        node["$type"] = name;
    else
        node["type"] = name;
}

// The index counts the whole component list, with the transform at 0. Gives -1 for a component its
// object does not hold.
int ComponentIndexOf(const Component* c) {
    auto& list = c->gameObject()->components();
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == c) return static_cast<int>(i);
    return -1;
}
}  // namespace

// Reads object documents: creates every object and component first, then reads the fields, so
// references may point forwards.
class ContentBuilder : public ReferenceResolver {
  public:
    explicit ContentBuilder(LoadReport& r) : report_(r) {}

    // Problems do not stop the build: it goes on so that one load reports as many as it can, and
    // the roots are thrown away at the end if there were any. The document must outlive the call,
    // since pending_ points into it.
    std::vector<std::unique_ptr<GameObject>> Build(const Json& doc) {
        std::vector<std::unique_ptr<GameObject>> roots;
        if (!doc.is_object() || !doc.contains("objects") || !doc["objects"].is_array()) {
            report_.Error("", "expected an object with an \"objects\" list");
            return roots;
        }
        for (auto it = doc.begin(); it != doc.end(); ++it)
            if (it.key() != "objects") report_.Error("/" + it.key(), "unknown field");
        const Json& objects = doc["objects"];
        for (size_t i = 0; i < objects.size(); ++i)
            if (auto g = BuildObject(objects[i], "/objects/" + std::to_string(i), nullptr))
                roots.push_back(std::move(g));
        // Starts only when every object of the document exists and ids_ is full. Reading fields
        // while building would fail on a reference to an object further down the file.
        for (auto& p : pending_) {
            FieldVisitor v(const_cast<Json&>(*p.node), true, this, &report_, p.path);
            v.ReserveKey(ClassKey(*p.node));
            p.target->Fields(v);
            v.ReportUnknownFields({ClassKey(*p.node)});
        }
        if (!report_.ok()) roots.clear();
        return roots;
    }

    // The first character picks the lookup: @ a resource path, $ the instance id of a live object,
    // # an id of this document, with an optional component after a slash. A mark with nothing
    // behind it falls through to the last error. Every failure fills error and gives null.
    Object* Resolve(const std::string& token, std::string& error) override {
        if (token.size() > 1 && token[0] == '@') {
            Object* o = Resources::LoadObject(token.substr(1));
            if (!o) error = "reference \"" + token + "\" names no resource";
            return o;
        }
        if (token.size() > 1 && token[0] == '$') {
            Object* o = Object::FindByInstanceID(std::atoi(token.c_str() + 1));
            if (!o) error = "reference \"" + token + "\" names no live object";
            return o;
        }
        if (token.size() > 1 && token[0] == '#') {
            size_t slash = token.find('/');
            // For "#12/Foo:1" the slash is at 3, so two characters are taken and the id text is
            // "12". Without a slash the rest of the token is the id.
            std::string idText = token.substr(1, slash == std::string::npos ? std::string::npos : slash - 1);
            char* end = nullptr;
            long long id = std::strtoll(idText.c_str(), &end, 10);
            auto it = ids_.find(id);
            if (idText.empty() || *end != '\0' || it == ids_.end()) {
                error = "reference \"" + token + "\" names no object of this file";
                return nullptr;
            }
            GameObject* g = it->second;
            if (slash == std::string::npos) return g;
            std::string part = token.substr(slash + 1);
            if (!part.empty() && part[0] == '~') {
                // The form ContentWriter writes: "#12/~2" is entry 2 of the component list, where
                // entry 0 is the transform. An index past the end reaches the error below.
                size_t index = std::strtoul(part.c_str() + 1, nullptr, 10);
                if (index < g->components().size()) return g->components()[index].get();
            } else {
                std::string type = part;
                int nth = 0;
                if (size_t colon = part.find(':'); colon != std::string::npos) {
                    type = part.substr(0, colon);
                    nth = std::atoi(part.c_str() + colon + 1);
                }
                // nth goes down only on a match of type, so "Foo:1" passes the first Foo and
                // returns the second, and a plain "Foo" returns the first. "Transform" also finds
                // a transform of a derived class, whose TypeName differs.
                for (auto& c : g->components())
                    if ((c->TypeName() == type || (type == "Transform" && c.get() == g->transform())) &&
                        nth-- == 0)
                        return c.get();
            }
            error = "reference \"" + token + "\" names no component of that object";
            return nullptr;
        }
        error = "reference \"" + token + "\" is not of the form #id, #id/Type, @resource";
        return nullptr;
    }

    Json Encode(const Object*) override { return Json(); }

    // A copy of the hierarchy made field by field, the same as building it from its dumped document:
    // objects and components made in the same order (so instance ids come in the same order), every
    // field given its value as reading the written value back would, in the same order, references
    // inside the hierarchy pointing into the copy. Null, with the problems in the report, when reading
    // the copy's fields finds fault.
    std::unique_ptr<GameObject> Copy(const GameObject& original) {
        // Both this walk and CopyObject skip objects and components that are not alive, which is
        // why captured_.at below finds an entry for each component in copyOrder_.
        Capture(original);
        std::unique_ptr<GameObject> copy = CopyObject(original, nullptr);
        // Runs once the whole copy exists, so copies_ already knows the counterpart of every
        // object a field may refer to, even one later in the order.
        for (auto& [from, to] : copyOrder_) {
            FieldVisitor v(captured_.at(from), true, this, &report_, "");
            to->Fields(v);
        }
        if (!report_.ok()) return nullptr;
        return copy;
    }

    // A target outside the copied hierarchy has no entry and stays itself, so the copy shares it
    // with the original. Null comes back as null.
    Object* CopyOf(Object* target) override {
        auto it = copies_.find(target);
        return it == copies_.end() ? target : it->second;
    }

  private:
    // Every field value of the hierarchy, taken in the order a document is written.
    void Capture(const GameObject& g) {
        // The transform goes first, then the other components, then the children, as in
        // ContentWriter::Write.
        auto take = [this](Component* c) {
            FieldVisitor v(captured_[c], false, this, &report_, "");
            c->Fields(v);
        };
        take(g.transform());
        for (auto& c : g.components())
            if (c.get() != g.transform() && c->IsAlive()) take(c.get());
        for (auto& child : g.children())
            if (child->IsAlive()) Capture(*child);
    }

    // Made in the order a document's keys are built: children, components, then the transform.
    std::unique_ptr<GameObject> CopyObject(const GameObject& original, GameObject* parent) {
        std::unique_ptr<GameObject> g(new GameObject());
        g->parent_ = parent;
        // Entered as soon as the object is made; the const is dropped because the map is keyed by
        // the mutable pointers that references hold.
        copies_[const_cast<GameObject*>(&original)] = g.get();
        g->activeSelf_ = original.activeSelf();
        for (auto& child : original.children())
            if (child->IsAlive()) g->children_.push_back(CopyObject(*child, g.get()));
        for (auto& c : original.components()) {
            if (c.get() == original.transform() || !c->IsAlive()) continue;
            // The component's class must be registered under its TypeName, since the copy is made
            // by the registry and not by a copy constructor. Its fields stay at their defaults
            // until Copy reads the captured values.
            std::unique_ptr<Object> made = TypeRegistry::Find(c->TypeName())->create();
            auto* copy = static_cast<Component*>(made.release());
            copy->gameObject_ = g.get();
            g->components_.emplace_back(copy);
            copies_[c.get()] = copy;
            copyOrder_.emplace_back(c.get(), copy);
        }
        g->layer = original.layer;
        g->name = original.name;
        g->tag = original.tag;
        Transform* from = original.transform();
        // A new GameObject already has a plain Transform as component 0, which serves unless the
        // original's class is a derived one. Then the reset destroys the plain one, and transform_
        // must be pointed at the replacement at once.
        if (typeid(*from) != typeid(Transform)) {
            auto* t = static_cast<Transform*>(TypeRegistry::Find(from->TypeName())->create().release());
            t->gameObject_ = g.get();
            g->components_[0].reset(t);
            g->transform_ = t;
        }
        copies_[from] = g->transform();
        copyOrder_.emplace_back(from, g->transform());
        return g;
    }

    std::unordered_map<Object*, Object*> copies_;
    std::unordered_map<const Component*, FieldValues> captured_;
    std::vector<std::pair<const Component*, Component*>> copyOrder_;

    // A component waiting for its fields. node points into the caller's document, which must not
    // change before Build has read it; path is where the node stands, for the report.
    struct Pending {
        Object* target;
        const Json* node;
        std::string path;
    };

    // Null only when the node is not an object. Any other problem is reported and the object is
    // still returned, so that its remaining keys and its children are checked too.
    std::unique_ptr<GameObject> BuildObject(const Json& node, const std::string& path, GameObject* parent) {
        if (!node.is_object()) {
            report_.Error(path, "expected an object, got " + reflection_detail::Describe(node));
            return nullptr;
        }
        std::unique_ptr<GameObject> g(new GameObject());
        g->parent_ = parent;
        // Keys are handled in the order the document yields them, so that order decides whether
        // children or components are created first. CopyObject imitates it.
        for (auto it = node.begin(); it != node.end(); ++it) {
            const std::string& key = it.key();
            const Json& value = *it;
            std::string at = path + "/" + key;
            if (key == "id") {
                if (!value.is_number_integer()) {
                    // When an id is used twice the first object keeps it, and the report makes the
                    // whole build fail.
                    report_.Error(at, "expected a whole number, got " + reflection_detail::Describe(value));
                } else if (!ids_.emplace(value.get<long long>(), g.get()).second) {
                    report_.Error(at, "id " + value.dump() + " is used twice");
                }
            } else if (key == "name") {
                if (value.is_string())
                    g->name = value.get<std::string>();
                else
                    report_.Error(at, "expected a string, got " + reflection_detail::Describe(value));
            } else if (key == "active") {
                if (value.is_boolean())
                    g->activeSelf_ = value.get<bool>();
                else
                    report_.Error(at, "expected true or false, got " + reflection_detail::Describe(value));
            } else if (key == "layer") {
                // Layers run from 0 to 31; 32 is refused, as is a value that does not read as a
                // whole number.
                if (int layer = -1; reflection_detail::ReadWhole(value, layer) && layer >= 0 && layer < 32)
                    g->layer = layer;
                else
                    report_.Error(at, "expected a layer from 0 to 31, got " + value.dump());
            } else if (key == "tag") {
                if (value.is_string())
                    g->tag = value.get<std::string>();
                else
                    report_.Error(at, "expected a string, got " + reflection_detail::Describe(value));
            } else if (key == "transform") {
                BuildTransform(*g, value, at);
            } else if (key == "components") {
                if (!value.is_array()) {
                    report_.Error(at, "expected a list, got " + reflection_detail::Describe(value));
                    continue;
                }
                for (size_t i = 0; i < value.size(); ++i)
                    BuildComponent(*g, value[i], at + "/" + std::to_string(i));
            } else if (key == "children") {
                if (!value.is_array()) {
                    report_.Error(at, "expected a list, got " + reflection_detail::Describe(value));
                    continue;
                }
                for (size_t i = 0; i < value.size(); ++i)
                    if (auto child = BuildObject(value[i], at + "/" + std::to_string(i), g.get()))
                        g->children_.push_back(std::move(child));
            } else {
                report_.Error(at, "unknown field");
            }
        }
        return g;
    }

    // The class name is optional here: without one the plain Transform made with the object is
    // kept. A class that is unknown or not a transform is reported, and the fields are then not
    // read.
    void BuildTransform(GameObject& g, const Json& node, const std::string& path) {
        if (!node.is_object()) {
            report_.Error(path, "expected an object, got " + reflection_detail::Describe(node));
            return;
        }
        const char* key = ClassKey(node);
        if (node.contains(key)) {
            const TypeInfo* info =
                node[key].is_string() ? TypeRegistry::Find(node[key].get<std::string>()) : nullptr;
            std::unique_ptr<Object> made = info ? info->create() : nullptr;
            auto* t = dynamic_cast<Transform*>(made.get());
            if (!t) {
                report_.Error(path + "/" + key, "unknown transform type " + node[key].dump());
                return;
            }
            // The release must come before the reset, or made and components_ would both own the
            // transform. The reset destroys the default transform, so transform_ follows it.
            made.release();
            t->gameObject_ = &g;
            g.components_[0].reset(t);
            g.transform_ = t;
        }
        pending_.push_back({g.transform(), &node, path});
    }

    void BuildComponent(GameObject& g, const Json& node, const std::string& path) {
        // ClassKey accepts a node that is not an object and answers "type", so it may run before
        // the check on the next line.
        const char* key = ClassKey(node);
        if (!node.is_object() || !node.contains(key) || !node[key].is_string()) {
            report_.Error(path, "expected an object with a \"type\" string");
            return;
        }
        std::string type = node[key].get<std::string>();
        const TypeInfo* info = TypeRegistry::Find(type);
        if (!info || info->kind != TypeKind::Component) {
            report_.Error(path + "/" + key, "unknown component type \"" + type + "\"");
            return;
        }
        std::unique_ptr<Object> made = info->create();
        auto* c = dynamic_cast<Component*>(made.get());
        // An object has exactly one transform, given by its "transform" key, so a transform in the
        // component list is refused. made still owns the object here and destroys it on return.
        if (!c || dynamic_cast<Transform*>(c)) {
            report_.Error(path + "/type", "\"" + type + "\" cannot be added as a component");
            return;
        }
        made.release();
        c->gameObject_ = &g;
        g.components_.emplace_back(c);
        // Only queued: the component exists from now on and can be referred to, but its fields are
        // read in Build's second loop.
        pending_.push_back({c, &node, path});
    }

    LoadReport& report_;
    std::map<long long, GameObject*> ids_;
    std::vector<Pending> pending_;
};

// Writes hierarchies in the same format; objects inside get local ids.
class ContentWriter : public ReferenceResolver {
  public:
    // The whole hierarchy is numbered before anything is written, so a reference to an object
    // written later already has its id. The root passed to Write must be this one or lie below it.
    explicit ContentWriter(const GameObject& root) { Number(root); }

    Json Write(const GameObject& g) {
        Json node = Json::object();
        node["id"] = ids_.at(&g);
        node["name"] = g.name;
        node["active"] = g.activeSelf();
        node["layer"] = g.layer;
        if (g.tag != "Untagged") node["tag"] = g.tag;
        Json t = Json::object();
        {
            FieldVisitor v(t, false, this, nullptr, "");
            g.transform()->Fields(v);
        }
        const Transform& transform = *g.transform();
        // A plain Transform is written without a class name, and BuildTransform takes the missing
        // name to mean just that.
        if (typeid(transform) != typeid(Transform)) WriteClassName(t, transform.TypeName());
        node["transform"] = t;
        Json comps = Json::array();
        for (auto& c : g.components()) {
            if (c.get() == g.transform() || !c->IsAlive()) continue;
            Json cn = Json::object();
            FieldVisitor v(cn, false, this, nullptr, "");
            // The fields go in before the class name. If one of them is called "type",
            // WriteClassName sees it and uses "$type" instead of overwriting it.
            c->Fields(v);
            WriteClassName(cn, c->TypeName());
            comps.push_back(std::move(cn));
        }
        node["components"] = std::move(comps);
        Json children = Json::array();
        for (auto& child : g.children())
            if (child->IsAlive()) children.push_back(Write(*child));
        if (!children.empty()) node["children"] = std::move(children);
        return node;
    }

    Object* Resolve(const std::string&, std::string& error) override {
        error = "not readable here";
        return nullptr;
    }

    // The forms are tried from the most lasting to the least. Inside the hierarchy an object is
    // "#3" and its first component after the transform "#3/~1"; an asset with a path is "@" and
    // that path. Everything else becomes "$" and its instance id, which means something only while
    // that object lives in this process. Null and dead targets are written as null.
    Json Encode(const Object* target) override {
        if (!target || !target->IsAlive()) return Json();
        if (auto* g = dynamic_cast<const GameObject*>(target)) {
            auto it = ids_.find(g);
            if (it != ids_.end()) return "#" + std::to_string(it->second);
        }
        if (auto* c = dynamic_cast<const Component*>(target)) {
            auto it = ids_.find(c->gameObject());
            if (it != ids_.end())
                return "#" + std::to_string(it->second) + "/~" + std::to_string(ComponentIndexOf(c));
        }
        if (auto* a = dynamic_cast<const Asset*>(target); a && !a->resourcePath.empty())
            return "@" + a->resourcePath;
        return "$" + std::to_string(target->GetInstanceID());
    }

  private:
    void Number(const GameObject& g) {
        // The size is taken before the insertion, so ids count from 1, parents before children: a
        // root with children A and C, where A holds B, gives root 1, A 2, B 3, C 4.
        ids_.emplace(&g, static_cast<long long>(ids_.size() + 1));
        for (auto& child : g.children())
            if (child->IsAlive()) Number(*child);
    }
    std::map<const GameObject*, long long> ids_;
};

// The first of these that is not empty wins: the folder given to SetRoot, the environment
// variable, the folder compiled in.
std::string Content::Root() {
    if (!RootOverride().empty()) return RootOverride();
    if (const char* env = std::getenv("PINBAND_CONTENT_DIR"); env && *env) return env;
    return PINBAND_CONTENT_DIR;
}

void Content::SetRoot(const std::string& root) {
    RootOverride() = root;
}

std::string Content::ScenePath(const std::string& sceneName) {
    return Root() + "/scenes/" + sceneName + ".json";
}

// False means the reason is already in the log, as the file, the place in it and the problem, so
// callers need not log again.
bool Content::ReadJsonFile(const std::string& path, Json& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        Debug::LogError(path + ": /: file not found");
        return false;
    }
    // The size first: a huge file is refused before it is read into memory.
    const JsonLimits limits;
    std::error_code ec;
    // The error_code form does not throw. When the size cannot be told the file is read anyway,
    // and the parser is given the same limits.
    if (const auto bytes = std::filesystem::file_size(path, ec); !ec && bytes > limits.maxBytes) {
        Debug::LogError(path + ": /: expected at most " + std::to_string(limits.maxBytes) + " bytes, got " +
                        std::to_string(bytes));
        return false;
    }
    std::stringstream buffer;
    buffer << in.rdbuf();
    std::string where, why;
    if (!JsonReader::Parse(buffer.str(), out, where, why, limits)) {
        Debug::LogError(path + ": " + where + ": " + why);
        return false;
    }
    return true;
}

void Content::ReadBuildList(std::vector<std::string>& names) {
    // Cleared first, so a missing or malformed list leaves no names rather than those of an
    // earlier call. Entries that are not strings are passed over.
    names.clear();
    Json doc;
    std::string path = Root() + "/scenes/build.json";
    if (!ReadJsonFile(path, doc)) return;
    if (!doc.is_array()) {
        Debug::LogError(path + ": /: expected a list of scene names");
        return;
    }
    for (auto& n : doc)
        if (n.is_string()) names.push_back(n.get<std::string>());
}

// The scene gets its roots only after every check has passed; on failure it is left as it was and
// the errors are in the log.
bool Content::BuildScene(const std::string& path, Scene& scene) {
    Json doc;
    if (!ReadJsonFile(path, doc)) return false;
    LoadReport report{path, {}};
    auto roots = BuildObjects(doc, report);
    // Requirements are checked only after a good build, because a failed one has no roots and
    // would report each required component as missing too.
    if (report.ok()) {
        for (const auto& [sceneName, type] : SceneRequirements())
            if (sceneName == scene.name && !HoldsComponent(roots, type))
                report.Error("/objects",
                             "expected a " + TypeRegistry::NameOf(type) + " in the " + scene.name + " scene");
    }
    if (!report.ok()) {
        LogReport(report);
        return false;
    }
    for (auto& r : roots) {
        r->SetSceneRecursive(&scene);
        scene.roots_.push_back(std::move(r));
    }
    return true;
}

// Takes effect for scenes built after the call. The requirements are a set, so repeating one adds
// nothing.
void Content::RequireInScene(const std::string& sceneName, std::type_index componentType) {
    SceneRequirements().insert({sceneName, componentType});
}

std::vector<std::unique_ptr<GameObject>> Content::BuildObjects(const Json& doc, LoadReport& report) {
    ContentBuilder builder(report);
    return builder.Build(doc);
}

std::unique_ptr<Object> Content::BuildAsset(const Json& doc, LoadReport& report) {
    const char* key = ClassKey(doc);
    if (!doc.is_object() || !doc.contains(key) || !doc[key].is_string()) {
        report.Error("", "expected an object with a \"type\" string");
        return nullptr;
    }
    std::string type = doc[key].get<std::string>();
    const TypeInfo* info = TypeRegistry::Find(type);
    if (!info || info->kind != TypeKind::Asset) {
        report.Error(std::string("/") + key, "unknown asset type \"" + type + "\"");
        return nullptr;
    }
    std::unique_ptr<Object> asset = info->create();
    // Serves only to resolve references. It has built no objects, so "@" and "$" references work
    // in an asset while a "#" reference is reported as an error.
    ContentBuilder resolver(report);
    FieldVisitor v(const_cast<Json&>(doc), true, &resolver, &report, "");
    v.ReserveKey(key);
    asset->Fields(v);
    v.ReportUnknownFields({key});
    if (!report.ok()) return nullptr;
    return asset;
}

std::unique_ptr<GameObject> Content::Clone(const GameObject& original) {
    LoadReport report{"copy of " + original.name, {}};
    ContentBuilder builder(report);
    std::unique_ptr<GameObject> copy = builder.Copy(original);
    if (!copy) LogReport(report);
    return copy;
}

// Takes the long way through Dump and BuildObjects. References inside the hierarchy become local
// ids and so lead into the copy, while live objects outside it are found again by instance id.
std::unique_ptr<GameObject> Content::CloneThroughDocument(const GameObject& original) {
    Json doc = Dump(original);
    LoadReport report{"copy of " + original.name, {}};
    auto roots = BuildObjects(doc, report);
    if (!report.ok() || roots.size() != 1) {
        LogReport(report);
        return nullptr;
    }
    return std::move(roots.front());
}

Json Content::Dump(const GameObject& root) {
    ContentWriter writer(root);
    Json doc = Json::object();
    doc["objects"] = Json::array({writer.Write(root)});
    return doc;
}

// Builds the path from the component upwards, putting each parent's step in front. Component 2 of
// the root's child 1 gives "/objects/0/children/1/components/1". The object index is 0 because
// Dump writes a single root.
std::string Content::JsonPathOf(const Component& component) {
    const GameObject* g = component.gameObject();
    // The transform is the first component and is written apart from the list.
    std::string path = "/components/" + std::to_string(ComponentIndexOf(&component) - 1);
    // For the transform the line above gives index -1, which is replaced here.
    if (&component == g->transform()) path = "/transform";
    for (; g->parentObject(); g = g->parentObject()) {
        const auto& siblings = g->parentObject()->children();
        size_t i = 0;
        while (i < siblings.size() && siblings[i].get() != g) ++i;
        path = "/children/" + std::to_string(i) + path;
    }
    return "/objects/0" + path;
}

Json Content::DumpFields(Object& obj) {
    Json node = Json::object();
    if (auto* c = dynamic_cast<Component*>(&obj)) {
        // The writer is made from the topmost object, so a reference to anything alive in the same
        // hierarchy comes out as a local id and not as an instance id.
        ContentWriter writer(*c->gameObject()->transform()->root()->gameObject());
        FieldVisitor v(node, false, &writer, nullptr, "");
        obj.Fields(v);
    } else {
        FieldVisitor v(node, false, nullptr, nullptr, "");
        obj.Fields(v);
    }
    WriteClassName(node, obj.TypeName());
    return node;
}

namespace {
// The engine's copies of templates and its scenes come from these files.
class FileContentSource : public ContentSource {
  public:
    std::unique_ptr<GameObject> CopyTemplate(const GameObject& original) override {
        return Content::Clone(original);
    }
    std::vector<std::string> SceneNames() override {
        std::vector<std::string> names;
        Content::ReadBuildList(names);
        return names;
    }
    bool BuildScene(const std::string& sceneName, Scene& scene) override {
        return Content::BuildScene(Content::ScenePath(sceneName), scene);
    }
};
FileContentSource fileSource;
// Installs the source during static initialisation. fileSource must stay above this line, since
// statics of one source file are made in order. The comma drops the result of Install and gives
// the constant a value.
const bool fileSourceInstalled = (ContentSource::Install(&fileSource), true);
}  // namespace
