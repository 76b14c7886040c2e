// Base of everything drawn with a material: mesh, skinned mesh, sprite, line and particle renderers.
//
// `sharedMaterial` is the material as assigned (usually a shared asset). `material()` hands back the
// renderer's own copy, made from the shared material on first use and kept from then on, so changing it
// changes only this renderer; assigning another material later and asking again makes a fresh copy.
#pragma once

#include <memory>
#include <vector>

#include "platform/core/Component.h"
#include "platform/render/Material.h"

class Renderer : public Behaviour {
  public:
    // The assigned material; may be this renderer's own copy once material() was used.
    Ref<Material> sharedMaterial;
    // Draw order among overlapping sprites and lines: higher draws later (on top).
    int sortingOrder = 0;
    // Depth cues drawn over the plain look, so a player sees what lies on what: a soft shadow on
    // whatever lies under the shape, reaching further the higher the shape stands over it (`shadowLift`,
    // world units), and a light rim round its outline (`rimLight`, 0 none to 1).
    bool castShadows = false;
    float shadowLift = 0.1f;
    float rimLight = 0.0f;

    // This renderer's own copy of the material, made on first use; null when no material is assigned.
    Material* material();
    // Assigns a material (as sharedMaterial does); a later material() copies it again.
    void SetMaterial(Material* m) { sharedMaterial = m; }
    // True while sharedMaterial is a copy this renderer made.
    bool HasOwnMaterial() const;

    void Fields(FieldVisitor& v) override;

  private:
    // Every copy this renderer made; kept for the renderer's life, since tweens may still hold them.
    std::vector<std::unique_ptr<Material>> ownMaterials_;
};
