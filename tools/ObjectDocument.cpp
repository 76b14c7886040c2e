#include "tools/ObjectDocument.h"

#include <algorithm>
#include <cmath>

namespace {
// Widest value laid on one line, and the wider limit for an object whose children have none (a nail
// with its pin).
constexpr size_t LineWidth = 250;
constexpr size_t SmallTreeWidth = 400;

// Levels of children below the value: 0 for a leaf object or a plain value.
int Depth(const OrderedJson& value) {
    int depth = 0;
    if (value.is_object() && value.contains("children"))
        for (const OrderedJson& child : value["children"]) depth = std::max(depth, 1 + Depth(child));
    if (value.is_array())
        for (const OrderedJson& item : value) depth = std::max(depth, Depth(item));
    return depth;
}

void FormatValue(const OrderedJson& value, int depth, std::string& out) {
    // An empty transform is the identity; it is left out.
    if (value.is_object() && value.contains("transform") && value["transform"].empty()) {
        OrderedJson trimmed = value;
        trimmed.erase("transform");
        FormatValue(trimmed, depth, out);
        return;
    }
    const std::string flat = value.dump();
    const bool container = value.is_object() || value.is_array();
    // A template reads as an outline of its hierarchy: objects with deeper trees always open up, small
    // ones take one line when they fit.
    const int depthBelow = Depth(value);
    const bool fits = depthBelow == 0 ? flat.size() <= LineWidth
                                      : depthBelow == 1 && value.is_object() && flat.size() <= SmallTreeWidth;
    if (!container || value.empty() || fits) {
        out += flat;
        return;
    }
    const std::string inner(static_cast<size_t>(depth + 1) * 2, ' ');
    out += value.is_object() ? "{\n" : "[\n";
    bool first = true;
    if (value.is_object()) {
        for (auto it = value.begin(); it != value.end(); ++it) {
            if (!first) out += ",\n";
            first = false;
            out += inner + OrderedJson(it.key()).dump() + ": ";
            FormatValue(it.value(), depth + 1, out);
        }
    } else {
        for (const OrderedJson& item : value) {
            if (!first) out += ",\n";
            first = false;
            out += inner;
            FormatValue(item, depth + 1, out);
        }
    }
    out += "\n" + std::string(static_cast<size_t>(depth) * 2, ' ') + (value.is_object() ? "}" : "]");
}
}  // namespace

OrderedJson ObjectDocument::Node(int id, const std::string& name, Vector3 localPosition) {
    OrderedJson node = OrderedJson::object();
    node["id"] = id;
    node["name"] = name;
    node["transform"] = OrderedJson::object();
    if (localPosition != Vector3::zero()) node["transform"]["position"] = Vec(localPosition);
    node["components"] = OrderedJson::array();
    return node;
}

void ObjectDocument::SetRotation(OrderedJson& node, Vector3 eulerDegrees) {
    node["transform"]["rotation"] = Vec(eulerDegrees);
}

void ObjectDocument::SetScale(OrderedJson& node, Vector3 scale) {
    node["transform"]["scale"] = Vec(scale);
}

void ObjectDocument::AddComponent(OrderedJson& node, OrderedJson component) {
    node["components"].push_back(std::move(component));
}

void ObjectDocument::AddChild(OrderedJson& node, OrderedJson child) {
    if (!node.contains("children")) node["children"] = OrderedJson::array();
    node["children"].push_back(std::move(child));
}

std::string ObjectDocument::Ref(int id) {
    return "#" + std::to_string(id);
}

std::string ObjectDocument::Ref(int id, const std::string& type) {
    return "#" + std::to_string(id) + "/" + type;
}

OrderedJson ObjectDocument::Number(float value) {
    const double rounded = std::round(static_cast<double>(value) * 1000.0) / 1000.0;
    // Whole values are written as integers ("2", not "2.0"); this also turns "-0" into "0".
    if (rounded == std::floor(rounded) && std::fabs(rounded) < 1e9) return static_cast<long long>(rounded);
    return rounded;
}

OrderedJson ObjectDocument::Vec(Vector3 v) {
    return OrderedJson::array({Number(v.x), Number(v.y), Number(v.z)});
}

std::string ObjectDocument::Format(const OrderedJson& document) {
    std::string out;
    FormatValue(document, 0, out);
    out += "\n";
    return out;
}

OrderedJson ObjectDocument::Template(OrderedJson root) {
    return OrderedJson::object({{"objects", OrderedJson::array({std::move(root)})}});
}
