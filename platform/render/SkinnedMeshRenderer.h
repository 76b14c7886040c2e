// A mesh renderer whose mesh carries blend shapes, mixed by per-shape weights (0..100 by convention).
#pragma once

#include <string>
#include <vector>

#include "platform/render/Renderer.h"

class SkinnedMeshRenderer : public Renderer {
  public:
    // Mesh resource path.
    std::string mesh;
    // One weight per blend shape, in the mesh's order.
    std::vector<float> blendShapeWeights;

    // Weight of a blend shape; 0 for a shape past the end of the list. A negative index throws
    // IndexOutOfRangeError.
    float GetBlendShapeWeight(int index) const;
    // Sets a weight, growing the list with zeros when the index lies past its end. A negative index
    // throws IndexOutOfRangeError.
    void SetBlendShapeWeight(int index, float weight);

    void Fields(FieldVisitor& v) override;
};
