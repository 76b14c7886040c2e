/*
 * Stores a material's properties in separate maps for floats, ints and colours, while the main
 * colour lives in its own field. The setters, getters and loading all keep to that split, so the
 * main colour has a single value however it is reached.
 */
#include "platform/render/Material.h"

#include <cmath>

#include "platform/core/Reflection.h"
#include "platform/core/TypeRegistry.h"

REGISTER_ASSET(Material);

bool Material::HasProperty(const std::string& name) const {
    return name == MainColorProperty || floats_.count(name) || ints_.count(name) || colors_.count(name);
}

void Material::SetFloat(const std::string& name, float value) {
    floats_[name] = value;
}

// Floats and ints may share a name, as neither setter touches the other map. GetFloat then prefers
// the float and GetInt the int.
float Material::GetFloat(const std::string& name) const {
    if (auto it = floats_.find(name); it != floats_.end()) return it->second;
    if (auto it = ints_.find(name); it != ints_.end()) return static_cast<float>(it->second);
    return 0.0f;
}

void Material::SetInt(const std::string& name, int value) {
    ints_[name] = value;
}

int Material::GetInt(const std::string& name) const {
    if (auto it = ints_.find(name); it != ints_.end()) return it->second;
    // A stored -2.7 reads as -2. NaN and infinity have no int value, so they fall through to 0.
    if (auto it = floats_.find(name); it != floats_.end() && std::isfinite(it->second))
        return static_cast<int>(std::trunc(it->second));
    return 0;
}

void Material::SetColor(const std::string& name, Color value) {
    if (name == MainColorProperty)
        color = value;
    else
        colors_[name] = value;
}

Color Material::GetColor(const std::string& name) const {
    if (name == MainColorProperty) return color;
    auto it = colors_.find(name);
    return it != colors_.end() ? it->second : Color::clear();
}

// instanceOwner_ is not copied, so the new material starts without an owner.
std::unique_ptr<Material> Material::Copy(const std::string& newName) const {
    auto copy = std::make_unique<Material>();
    copy->name = newName;
    copy->shader = shader;
    copy->color = color;
    copy->texture = texture;
    copy->floats_ = floats_;
    copy->ints_ = ints_;
    copy->colors_ = colors_;
    return copy;
}

void Material::Fields(FieldVisitor& v) {
    v("shader", shader);
    v("color", color);
    v("texture", texture);
    v("floats", floats_);
    v("ints", ints_);
    v("colors", colors_);
    // "_Color" in the colour list is the main colour, not a second copy of it.
    if (v.IsReading()) {
        // A listed main colour replaces the value read from the color field. The entry is then
        // erased, because GetColor never looks for that name in the map.
        if (auto it = colors_.find(MainColorProperty); it != colors_.end()) {
            color = it->second;
            colors_.erase(it);
        }
    }
}
