/*
 * Holds the points and look of a line, with index-checked access to single points, and passes them
 * to the FieldVisitor after the base renderer's fields.
 */
#include "platform/render/LineRenderer.h"

#include "platform/core/Reflection.h"
#include "platform/core/TypeRegistry.h"

REGISTER_COMPONENT(LineRenderer);

namespace {
// With three positions, 0 to 2 pass while -1 and 3 throw; with an empty list every index throws.
void CheckIndex(int index, size_t count) {
    if (index < 0 || static_cast<size_t>(index) >= count)
        throw IndexOutOfRangeError("Line position index " + std::to_string(index) + " is out of range (" +
                                   std::to_string(count) + " positions).");
}
}  // namespace

void LineRenderer::SetPositionCount(int count) {
    // A negative count empties the list; passed on unchanged, it would convert to a huge unsigned
    // size. Shrinking drops points from the end.
    positions.resize(count < 0 ? 0 : count);
}

void LineRenderer::SetPosition(int index, Vector3 position) {
    CheckIndex(index, positions.size());
    positions[index] = position;
}

Vector3 LineRenderer::GetPosition(int index) const {
    CheckIndex(index, positions.size());
    return positions[index];
}

void LineRenderer::Fields(FieldVisitor& v) {
    Renderer::Fields(v);
    v("positions", positions);
    v("startWidth", startWidth);
    v("endWidth", endWidth);
    v("widthMultiplier", widthMultiplier);
    v("startColor", startColor);
    v("endColor", endColor);
    v("useWorldSpace", useWorldSpace);
    v("loop", loop);
}
