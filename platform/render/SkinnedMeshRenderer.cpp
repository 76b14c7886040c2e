/*
 * Keeps blend shape weights in a list that grows on demand: reading past its end gives 0, writing
 * there extends it, and both refuse a negative index first.
 */
#include "platform/render/SkinnedMeshRenderer.h"

#include "platform/core/Reflection.h"
#include "platform/core/TypeRegistry.h"

REGISTER_COMPONENT(SkinnedMeshRenderer);

namespace {
// Has to run before the casts to size_t, where -1 becomes a huge number: a write would then resize
// the list to 0 and store outside it.
void CheckIndex(int index) {
    if (index < 0)
        throw IndexOutOfRangeError("Blend shape index " + std::to_string(index) + " is out of range.");
}
}  // namespace

float SkinnedMeshRenderer::GetBlendShapeWeight(int index) const {
    CheckIndex(index);
    return static_cast<size_t>(index) < blendShapeWeights.size() ? blendShapeWeights[index] : 0.0f;
}

void SkinnedMeshRenderer::SetBlendShapeWeight(int index, float weight) {
    CheckIndex(index);
    // Setting index 3 in a list of one grows it to four, with zeros at 1 and 2.
    if (static_cast<size_t>(index) >= blendShapeWeights.size()) blendShapeWeights.resize(index + 1, 0.0f);
    blendShapeWeights[index] = weight;
}

void SkinnedMeshRenderer::Fields(FieldVisitor& v) {
    Renderer::Fields(v);
    v("mesh", mesh);
    v("blendShapeWeights", blendShapeWeights);
}
