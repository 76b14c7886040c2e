// A material: the shader kind the renderer draws with, its main colour, named shader properties and an
// optional texture. Materials are shared data assets; a renderer that changes its look asks for its own
// copy through Renderer::material().
#pragma once

#include <map>
#include <memory>
#include <string>

#include "platform/core/Asset.h"
#include "platform/core/Math.h"

class Material : public Asset {
  public:
    // The colour property that `color` stands for.
    static constexpr const char* MainColorProperty = "_Color";

    // Shader kind the renderer picks its program by ("Standard", "Unlit", "Sprite", ...).
    std::string shader = "Standard";
    // Main colour; the same value as the colour property "_Color".
    Color color = Color::white();
    // Resource path of the main texture, empty for none.
    std::string texture;

    // Named properties. A property exists once content declared it or code set it; "_Color" always exists.
    bool HasProperty(const std::string& name) const;
    void SetFloat(const std::string& name, float value);
    // 0 for a property that does not exist; an int property reads as its value.
    float GetFloat(const std::string& name) const;
    void SetInt(const std::string& name, int value);
    // 0 for a property that does not exist; a float property reads truncated toward zero.
    int GetInt(const std::string& name) const;
    void SetColor(const std::string& name, Color value);
    // Black (alpha 0) for a property that does not exist.
    Color GetColor(const std::string& name) const;

    // A new material with the same shader, colour, texture and properties, named `newName`.
    std::unique_ptr<Material> Copy(const std::string& newName) const;

    // The renderer this material is the private copy of, or null for a shared material (identity only).
    const Object* instanceOwner() const { return instanceOwner_; }

    void Fields(FieldVisitor& v) override;

  private:
    friend class Renderer;
    std::map<std::string, float> floats_;
    std::map<std::string, int> ints_;
    std::map<std::string, Color> colors_;
    const Object* instanceOwner_ = nullptr;
};
