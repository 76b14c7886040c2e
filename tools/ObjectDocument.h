// Writes object documents in the content format (see platform/Content.h) the way people can read and
// diff them: every object gets a fresh id, references are "#id/Type" or "@resource", numbers are rounded
// to what a board needs, and Format lays short values on one line.
#pragma once

#include <string>

#include "platform/core/Math.h"
#include "platform/core/Reflection.h"

// Keeps keys in the order written, so an object reads id, name, transform, components, children.
using OrderedJson = nlohmann::ordered_json;

class ObjectDocument {
  public:
    // A fresh object id of this document.
    int NewId() { return ++lastId_; }

    // An object node with its id, name and local position (no transform entry at the origin).
    static OrderedJson Node(int id, const std::string& name, Vector3 localPosition);
    // Sets the node's local rotation (Euler degrees) or scale.
    static void SetRotation(OrderedJson& node, Vector3 eulerDegrees);
    static void SetScale(OrderedJson& node, Vector3 scale);
    // Appends a component ({"type": ..., fields}) or a child object.
    static void AddComponent(OrderedJson& node, OrderedJson component);
    static void AddChild(OrderedJson& node, OrderedJson child);

    // "#id": an object of the same document; "#id/Type": a component of it.
    static std::string Ref(int id);
    static std::string Ref(int id, const std::string& type);
    // "@path": a resource.
    static std::string Asset(const std::string& path) { return "@" + path; }

    // A vector or a number rounded to three decimals, as the document stores it.
    static OrderedJson Vec(Vector3 v);
    static OrderedJson Number(float value);

    // The document as text: values that fit on a line stay on it (an object with children only when
    // those have none), the rest open up, two spaces a level.
    static std::string Format(const OrderedJson& document);

    // A whole template document holding one top-level object.
    static OrderedJson Template(OrderedJson root);

  private:
    int lastId_ = 0;
};
