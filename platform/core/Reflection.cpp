/*
 * Turns JSON values into floats, rotations, colours and object references for the field codecs,
 * which call these helpers with the path of the value being read. Bad input is reported through
 * the visitor and answered with false or null, so loading goes on and one pass can collect many
 * errors. The vector, rotation and colour readers share ReadFloats for their number checks and
 * leave the destination field untouched on failure.
 */
#include "platform/core/Reflection.h"

#include <cmath>

#include "platform/core/GameObject.h"

namespace reflection_detail {
std::string Describe(const Json& j) {
    switch (j.type()) {
        case Json::value_t::null: return "null";
        case Json::value_t::boolean: return "a boolean";
        case Json::value_t::string: return "a string";
        case Json::value_t::array: return "a list";
        case Json::value_t::object: return "an object";
        case Json::value_t::number_float: return "a fractional number";
        default: return "a number";
    }
}

// Whole values below 1e15 print as integers, so a limit of 3600.0 reads "3600" in a message; the
// bound also keeps the cast within long long.
std::string Number(double value) {
    Json j = value;
    if (value == std::floor(value) && std::fabs(value) < 1e15) j = static_cast<long long>(value);
    return j.dump();
}

// On failure, out may already hold the leading elements, so callers read into a local array and
// assign only after true.
bool ReadFloats(const Json& j, float* out, size_t count, FieldVisitor& v, const std::string& path) {
    if (!j.is_array() || j.size() != count) {
        v.Error(path, "expected a list of " + std::to_string(count) + " numbers, got " + Describe(j));
        return false;
    }
    for (size_t i = 0; i < count; ++i) {
        if (!j[i].is_number()) {
            v.Error(path + "/" + std::to_string(i), "expected a number, got " + Describe(j[i]));
            return false;
        }
        const double d = j[i].get<double>();
        // Tested as a double, before narrowing: 1e39 is finite here but beyond what a float can
        // hold.
        if (!std::isfinite(d) || std::fabs(d) > static_cast<double>(std::numeric_limits<float>::max())) {
            v.Error(path + "/" + std::to_string(i),
                    "expected a finite number that fits its field, got " + j[i].dump());
            return false;
        }
        out[i] = static_cast<float>(d);
    }
    return true;
}

bool ReadQuaternion(const Json& j, Quaternion& q, FieldVisitor& v, const std::string& path) {
    if (j.is_array() && j.size() == 3) {
        float e[3];
        if (!ReadFloats(j, e, 3, v, path)) return false;
        q = Quaternion::Euler(e[0], e[1], e[2]);
        return true;
    }
    float f[4];
    // Checked ahead of ReadFloats so that the error names both accepted forms, not just a list of
    // four.
    if (!j.is_array() || j.size() != 4) {
        v.Error(path, "expected [x, y, z] Euler degrees or [x, y, z, w], got " + Describe(j));
        return false;
    }
    if (!ReadFloats(j, f, 4, v, path)) return false;
    q = Quaternion(f[0], f[1], f[2], f[3]).normalized();
    return true;
}

bool ReadColor(const Json& j, Color& c, FieldVisitor& v, const std::string& path) {
    if (j.is_string()) {
        std::string s = j.get<std::string>();
        if (!s.empty() && s[0] == '#' && (s.size() == 7 || s.size() == 9)) {
            unsigned long value = 0;
            try {
                size_t used = 0;
                value = std::stoul(s.substr(1), &used, 16);
                // stoul stops quietly at the first non-hex character: "12G456" uses 2 of 6, and
                // the throw sends it to the same error as unparsable text.
                if (used != s.size() - 1) throw std::invalid_argument(s);
            } catch (const std::exception&) {
                v.Error(path, "not a colour: " + s);
                return false;
            }
            // Six digits move up a byte to make room for full alpha: #FF8000 becomes FF8000FF,
            // giving green 128/255.
            if (s.size() == 7) value = (value << 8) | 0xFF;
            c = {((value >> 24) & 0xFF) / 255.0f, ((value >> 16) & 0xFF) / 255.0f, ((value >> 8) & 0xFF) / 255.0f,
                 (value & 0xFF) / 255.0f};
            return true;
        }
        v.Error(path, "not a colour: " + s);
        return false;
    }
    if (j.is_array() && j.size() == 3) {
        float f[3];
        if (!ReadFloats(j, f, 3, v, path)) return false;
        c = {f[0], f[1], f[2], 1.0f};
        return true;
    }
    float f[4];
    if (!ReadFloats(j, f, 4, v, path)) return false;
    c = {f[0], f[1], f[2], f[3]};
    return true;
}

Object* ResolveReference(const Json& j, FieldVisitor& v, const std::string& path) {
    if (!j.is_string()) {
        v.Error(path, "expected a reference string, got " + Describe(j));
        return nullptr;
    }
    if (!v.refs()) {
        v.Error(path, "references cannot be resolved here");
        return nullptr;
    }
    std::string error;
    Object* target = v.refs()->Resolve(j.get<std::string>(), error);
    // The resolver's own reason wins; the general message covers a null returned without one.
    if (!target) v.Error(path, error.empty() ? "reference " + j.dump() + " resolves to nothing" : error);
    return target;
}

// Returns the first match in component order, or null when the target is not a GameObject. The
// type test is left to the callback, since a dynamic_cast needs the type at compile time.
Object* ComponentOf(Object* target, const std::type_info&, bool (*matches)(Object*)) {
    auto* g = dynamic_cast<GameObject*>(target);
    if (!g) return nullptr;
    for (auto& c : g->components())
        if (matches(c.get())) return c.get();
    return nullptr;
}
}  // namespace reflection_detail
