// Reflection: every component, data asset and plain record lists its stored fields once,
//
//   void Fields(FieldVisitor& v) override { Behaviour::Fields(v); v("speed", speed); v("target", target); }
//
// and that one list loads content, copies templates (Instantiate) and dumps objects for tests and the
// QA harness. Values are JSON: numbers, strings, booleans, [x, y, z] vectors, [x, y, z] Euler degrees or
// [x, y, z, w] quaternions, [r, g, b, a] or "#RRGGBB(AA)" colours, lists, nested records, and reference
// strings ("#12" an object of the same file, "#12/Elastic" a component on it, "@colors/red" a resource).
#pragma once

#include <cmath>
#include <limits>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/Object.h"

using Json = nlohmann::json;

// Collects load errors, each naming the file, the JSON path and the reason.
struct LoadReport {
    std::string file;
    std::vector<std::string> errors;
    void Error(const std::string& path, const std::string& reason) {
        errors.push_back(file + ": " + (path.empty() ? "/" : path) + ": " + reason);
    }
    bool ok() const { return errors.empty(); }
};

// Turns reference strings into objects and back.
class ReferenceResolver {
public:
    virtual ~ReferenceResolver() = default;
    // Null with error set when the token names nothing.
    virtual Object* Resolve(const std::string& token, std::string& error) = 0;
    // The token for a target (null JSON for none).
    virtual Json Encode(const Object* target) = 0;
    // In a direct copy, what a reference to target refers to in the copy: the copy of an object inside
    // the copied hierarchy, else the target itself.
    virtual Object* CopyOf(Object* target) { return target; }
};

class FieldVisitor;

template <class T>
struct FieldCodec;

// The values a numeric field (every part of a vector field) or the entry count of a list field may take;
// content outside it is a load error. Numbers without one must still be finite and fit their type.
struct FieldRange {
    double min;
    double max;
};
namespace Ranges {
inline constexpr FieldRange NotNegative{0.0, std::numeric_limits<double>::max()};
inline constexpr FieldRange Share{0.0, 1.0};
// Seconds of a pause or delay: an hour is far beyond any the game waits.
inline constexpr FieldRange Seconds{0.0, 3600.0};
// A list that must hold something.
inline constexpr FieldRange NotEmpty{1.0, std::numeric_limits<double>::max()};
}  // namespace Ranges

namespace reflection_detail {
std::string Number(double value);
template <class T>
bool InRange(const T& value, FieldRange r, std::string& got) {
    auto within = [&](double x) { return x >= r.min && x <= r.max; };
    if constexpr (requires {
                      value.size();
                      value.begin();
                  }) {
        got = std::to_string(value.size()) + " entries";
        return within(static_cast<double>(value.size()));
    } else if constexpr (requires {
                             value.x;
                             value.y;
                         }) {
        got = "[" + Number(value.x) + ", " + Number(value.y) + ", ...]";
        bool ok = within(value.x) && within(value.y);
        if constexpr (requires { value.z; }) ok = ok && within(value.z);
        if constexpr (requires { value.w; }) ok = ok && within(value.w);
        return ok;
    } else {
        got = Number(static_cast<double>(value));
        return within(static_cast<double>(value));
    }
}
}  // namespace reflection_detail

template <class T>
concept HasFields = requires(T& t, FieldVisitor& v) { t.Fields(v); };

// One object's field values, taken by a visitor in capture mode and given to the fields of its copy by a
// visitor in copy mode: a copy field by field, without going through JSON.
class FieldValues {
public:
    template <class T>
    void Put(const char* name, const T& value) {
        entries_.push_back({name, &typeid(T), std::make_shared<T>(value)});
    }
    // The value captured under that name with that type, or null.
    template <class T>
    const T* Get(const char* name) {
        for (size_t tried = 0; tried < entries_.size(); ++tried, ++next_) {
            if (next_ >= entries_.size()) next_ = 0;
            const Entry& e = entries_[next_];
            if (*e.type == typeid(T) && e.name == name) return static_cast<const T*>(e.value.get());
        }
        return nullptr;
    }

private:
    struct Entry {
        std::string name;
        const std::type_info* type;
        std::shared_ptr<void> value;
    };
    std::vector<Entry> entries_;
    size_t next_ = 0;  // fields come back in the order they were captured: the search starts there
};

class FieldVisitor {
public:
    FieldVisitor(Json& node, bool reading, ReferenceResolver* refs, LoadReport* report, std::string path)
        : node_(node), reading_(reading), refs_(refs), report_(report), path_(std::move(path)) {}
    // Capture mode (copying false: takes the fields' values into values, as a writer would) or copy mode
    // (copying true: gives the values to the fields, as a reader would).
    FieldVisitor(FieldValues& values, bool copying, ReferenceResolver* refs, LoadReport* report, std::string path)
        : node_(unused_), reading_(copying), refs_(refs), report_(report), path_(std::move(path)), values_(&values) {}

    bool IsReading() const { return reading_; }

    // Reads the field from the node when reading (a missing field keeps its value), writes it otherwise.
    template <class T>
    void operator()(const char* name, T& value) {
        if (values_) {
            if (!reading_)
                values_->Put(name, value);
            else if (const T* from = values_->Get<T>(name))
                FieldCodec<T>::Copy(*from, value, *this);
            return;
        }
        visited_.insert(name);
        if (reading_) {
            if (reserved_ == name) return;  // the node's class name, not this field
            auto it = node_.find(name);
            if (it == node_.end()) return;
            FieldCodec<T>::Read(*it, value, *this, path_ + "/" + name);
        } else {
            FieldCodec<T>::Write(node_[name], value, *this);
        }
    }

    // The same for a field whose values are limited to a range.
    template <class T>
    void operator()(const char* name, T& value, FieldRange range) {
        (*this)(name, value);
        if (!reading_ || reserved_ == name || !node_.contains(name)) return;
        std::string got;
        if (!reflection_detail::InRange(value, range, got))
            Error(path_ + "/" + name, "expected " + Describe(range) + ", got " + got);
    }

    // Reports every key of the node that no field claimed (keys in `extra` are the caller's).
    void ReportUnknownFields(const std::set<std::string>& extra = {}) {
        if (!reading_ || !node_.is_object()) return;
        for (auto it = node_.begin(); it != node_.end(); ++it)
            if (!visited_.count(it.key()) && !extra.count(it.key())) Error(path_ + "/" + it.key(), "unknown field");
    }

    void Error(const std::string& path, const std::string& reason) {
        if (report_) report_->Error(path, reason);
    }
    // A key of the node that names its class; a field of the same name is then not read from it.
    void ReserveKey(const std::string& key) { reserved_ = key; }
    // JSON path of the node being visited, for errors found after reading its fields.
    const std::string& path() const { return path_; }
    ReferenceResolver* refs() const { return refs_; }
    LoadReport* report() const { return report_; }

private:
  static std::string Describe(FieldRange r) {
      if (r.max == std::numeric_limits<double>::max()) return "at least " + reflection_detail::Number(r.min);
      return "from " + reflection_detail::Number(r.min) + " to " + reflection_detail::Number(r.max);
  }

    Json& node_;
    bool reading_;
    ReferenceResolver* refs_;
    LoadReport* report_;
    std::string path_;
    std::set<std::string> visited_;
    std::string reserved_;
    FieldValues* values_ = nullptr;
    Json unused_;
};

// Copies a plain value as reading it back from what it writes would.
template <class T>
struct PlainCopy {
    static void Copy(const T& from, T& to, FieldVisitor&) { to = from; }
};

namespace reflection_detail {
std::string Describe(const Json& j);
// A JSON whole number into an integer of type T; false (out untouched) when it is not one or does not fit.
template <class T>
bool ReadWhole(const Json& j, T& out) {
    if (j.is_number_unsigned()) {
        const auto u = j.get<unsigned long long>();
        if (u > static_cast<unsigned long long>(std::numeric_limits<T>::max())) return false;
        out = static_cast<T>(u);
        return true;
    }
    if (!j.is_number_integer()) return false;
    const auto i = j.get<long long>();
    if constexpr (std::is_unsigned_v<T>) {
        if (i < 0 || static_cast<unsigned long long>(i) > std::numeric_limits<T>::max()) return false;
    } else {
        if (i < static_cast<long long>(std::numeric_limits<T>::min()) ||
            i > static_cast<long long>(std::numeric_limits<T>::max()))
            return false;
    }
    out = static_cast<T>(i);
    return true;
}
bool ReadFloats(const Json& j, float* out, size_t count, FieldVisitor& v, const std::string& path);
bool ReadColor(const Json& j, Color& c, FieldVisitor& v, const std::string& path);
bool ReadQuaternion(const Json& j, Quaternion& q, FieldVisitor& v, const std::string& path);
Object* ResolveReference(const Json& j, FieldVisitor& v, const std::string& path);
// For component-typed references: a token naming an object stands for that object's component.
Object* ComponentOf(Object* target, const std::type_info& wanted, bool (*matches)(Object*));
}  // namespace reflection_detail

template <>
struct FieldCodec<bool> : PlainCopy<bool> {
    static void Read(const Json& j, bool& out, FieldVisitor& v, const std::string& path) {
        if (j.is_boolean())
            out = j.get<bool>();
        else
            v.Error(path, "expected true or false, got " + reflection_detail::Describe(j));
    }
    static void Write(Json& j, const bool& in, FieldVisitor&) { j = in; }
};

template <class T>
    requires(std::is_arithmetic_v<T> && !std::is_same_v<T, bool>)
struct FieldCodec<T> : PlainCopy<T> {
    static void Read(const Json& j, T& out, FieldVisitor& v, const std::string& path) {
        if (!j.is_number()) {
            v.Error(path, "expected a number, got " + reflection_detail::Describe(j));
        } else if constexpr (std::is_integral_v<T>) {
            if (!reflection_detail::ReadWhole(j, out))
                v.Error(path, "expected a whole number from " +
                                  std::to_string(std::numeric_limits<T>::min()) + " to " +
                                  std::to_string(std::numeric_limits<T>::max()) + ", got " + j.dump());
        } else {
            const double d = j.get<double>();
            if (!std::isfinite(d) || std::fabs(d) > static_cast<double>(std::numeric_limits<T>::max()))
                v.Error(path, "expected a finite number that fits its field, got " + j.dump());
            else
                out = static_cast<T>(d);
        }
    }
    static void Write(Json& j, const T& in, FieldVisitor&) { j = in; }
};

template <class T>
    requires std::is_enum_v<T>
struct FieldCodec<T> : PlainCopy<T> {
    static void Read(const Json& j, T& out, FieldVisitor& v, const std::string& path) {
        std::underlying_type_t<T> raw{};
        if (j.is_number_integer() && reflection_detail::ReadWhole(j, raw))
            out = static_cast<T>(raw);
        else
            v.Error(path, "expected a whole number, got " + reflection_detail::Describe(j));
    }
    static void Write(Json& j, const T& in, FieldVisitor&) { j = static_cast<long long>(in); }
};

template <>
struct FieldCodec<std::string> : PlainCopy<std::string> {
    static void Read(const Json& j, std::string& out, FieldVisitor& v, const std::string& path) {
        if (j.is_string())
            out = j.get<std::string>();
        else
            v.Error(path, "expected a string, got " + reflection_detail::Describe(j));
    }
    static void Write(Json& j, const std::string& in, FieldVisitor&) { j = in; }
};

template <>
struct FieldCodec<Vector2> : PlainCopy<Vector2> {
    static void Read(const Json& j, Vector2& out, FieldVisitor& v, const std::string& path) {
        float f[2];
        if (reflection_detail::ReadFloats(j, f, 2, v, path)) out = {f[0], f[1]};
    }
    static void Write(Json& j, const Vector2& in, FieldVisitor&) { j = Json::array({in.x, in.y}); }
};

template <>
struct FieldCodec<Vector3> : PlainCopy<Vector3> {
    static void Read(const Json& j, Vector3& out, FieldVisitor& v, const std::string& path) {
        float f[3];
        if (reflection_detail::ReadFloats(j, f, 3, v, path)) out = {f[0], f[1], f[2]};
    }
    static void Write(Json& j, const Vector3& in, FieldVisitor&) { j = Json::array({in.x, in.y, in.z}); }
};

template <>
struct FieldCodec<Vector4> : PlainCopy<Vector4> {
    static void Read(const Json& j, Vector4& out, FieldVisitor& v, const std::string& path) {
        float f[4];
        if (reflection_detail::ReadFloats(j, f, 4, v, path)) out = {f[0], f[1], f[2], f[3]};
    }
    static void Write(Json& j, const Vector4& in, FieldVisitor&) { j = Json::array({in.x, in.y, in.z, in.w}); }
};

template <>
struct FieldCodec<Rect> : PlainCopy<Rect> {
    static void Read(const Json& j, Rect& out, FieldVisitor& v, const std::string& path) {
        float f[4];
        if (reflection_detail::ReadFloats(j, f, 4, v, path)) out = {f[0], f[1], f[2], f[3]};
    }
    static void Write(Json& j, const Rect& in, FieldVisitor&) { j = Json::array({in.x, in.y, in.width, in.height}); }
};

template <>
struct FieldCodec<Quaternion> {
    static void Read(const Json& j, Quaternion& out, FieldVisitor& v, const std::string& path) {
        reflection_detail::ReadQuaternion(j, out, v, path);
    }
    static void Write(Json& j, const Quaternion& in, FieldVisitor&) { j = Json::array({in.x, in.y, in.z, in.w}); }
    // Read back, a quaternion is normalised.
    static void Copy(const Quaternion& from, Quaternion& to, FieldVisitor&) { to = from.normalized(); }
};

template <>
struct FieldCodec<Color> : PlainCopy<Color> {
    static void Read(const Json& j, Color& out, FieldVisitor& v, const std::string& path) {
        reflection_detail::ReadColor(j, out, v, path);
    }
    static void Write(Json& j, const Color& in, FieldVisitor&) { j = Json::array({in.r, in.g, in.b, in.a}); }
};

template <class T>
struct FieldCodec<Ref<T>> {
    static void Read(const Json& j, Ref<T>& out, FieldVisitor& v, const std::string& path) {
        if (j.is_null()) {
            out = nullptr;
            return;
        }
        Object* target = reflection_detail::ResolveReference(j, v, path);
        if (!target) return;
        T* typed = dynamic_cast<T*>(target);
        if constexpr (std::is_base_of_v<Object, T>) {
            if (!typed)
                typed = dynamic_cast<T*>(reflection_detail::ComponentOf(
                    target, typeid(T), [](Object* o) { return dynamic_cast<T*>(o) != nullptr; }));
        }
        if (!typed) {
            v.Error(path, "reference " + j.dump() + " is a " + target->TypeName() + ", not what the field holds");
            return;
        }
        out = Ref<T>(typed);
    }
    static void Write(Json& j, const Ref<T>& in, FieldVisitor& v) {
        j = in && v.refs() ? v.refs()->Encode(in.Raw()) : Json();
    }
    static void Copy(const Ref<T>& from, Ref<T>& to, FieldVisitor& v) {
        T* target = from.TryGet();
        if (target && v.refs()) {
            if constexpr (std::is_base_of_v<Object, T>)
                target = static_cast<T*>(v.refs()->CopyOf(target));
            else
                target = dynamic_cast<T*>(v.refs()->CopyOf(dynamic_cast<Object*>(target)));
        }
        to = target ? Ref<T>(target) : Ref<T>();
    }
};

template <class T>
struct FieldCodec<std::vector<T>> {
    static void Read(const Json& j, std::vector<T>& out, FieldVisitor& v, const std::string& path) {
        if (!j.is_array()) {
            v.Error(path, "expected a list, got " + reflection_detail::Describe(j));
            return;
        }
        std::vector<T> items(j.size());
        for (size_t i = 0; i < j.size(); ++i) FieldCodec<T>::Read(j[i], items[i], v, path + "/" + std::to_string(i));
        out = std::move(items);
    }
    static void Copy(const std::vector<T>& from, std::vector<T>& to, FieldVisitor& v) {
        std::vector<T> items(from.size());
        for (size_t i = 0; i < from.size(); ++i) FieldCodec<T>::Copy(from[i], items[i], v);
        to = std::move(items);
    }
    static void Write(Json& j, const std::vector<T>& in, FieldVisitor& v) {
        j = Json::array();
        for (const T& item : in) {
            Json e;
            FieldCodec<T>::Write(e, item, v);
            j.push_back(std::move(e));
        }
    }
};

template <class T>
struct FieldCodec<std::map<std::string, T>> {
    static void Read(const Json& j, std::map<std::string, T>& out, FieldVisitor& v, const std::string& path) {
        if (!j.is_object()) {
            v.Error(path, "expected an object, got " + reflection_detail::Describe(j));
            return;
        }
        std::map<std::string, T> items;
        for (auto it = j.begin(); it != j.end(); ++it) FieldCodec<T>::Read(*it, items[it.key()], v, path + "/" + it.key());
        out = std::move(items);
    }
    static void Copy(const std::map<std::string, T>& from, std::map<std::string, T>& to, FieldVisitor& v) {
        std::map<std::string, T> items;
        for (auto& [k, item] : from) FieldCodec<T>::Copy(item, items[k], v);
        to = std::move(items);
    }
    static void Write(Json& j, const std::map<std::string, T>& in, FieldVisitor& v) {
        j = Json::object();
        for (auto& [k, item] : in) FieldCodec<T>::Write(j[k], item, v);
    }
};

// Plain records (not engine objects) that list their own fields.
template <class T>
    requires(HasFields<T> && !std::is_base_of_v<Object, T>)
struct FieldCodec<T> {
    static void Read(const Json& j, T& out, FieldVisitor& v, const std::string& path) {
        if (!j.is_object()) {
            v.Error(path, "expected an object, got " + reflection_detail::Describe(j));
            return;
        }
        Json copy = j;
        FieldVisitor inner(copy, true, v.refs(), v.report(), path);
        out.Fields(inner);
        inner.ReportUnknownFields();
    }
    static void Write(Json& j, const T& in, FieldVisitor& v) {
        j = Json::object();
        FieldVisitor inner(j, false, v.refs(), v.report(), "");
        const_cast<T&>(in).Fields(inner);
    }
    static void Copy(const T& from, T& to, FieldVisitor& v) {
        FieldValues values;
        FieldVisitor capture(values, false, v.refs(), v.report(), v.path());
        const_cast<T&>(from).Fields(capture);
        FieldVisitor copy(values, true, v.refs(), v.report(), v.path());
        to.Fields(copy);
    }
};
