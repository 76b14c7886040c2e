/*
 * Numbers a grid cell from its coordinates and the current generator's width; SetId stores the
 * result, while GetUniqueId works it out afresh and does not read the stored one.
 */
#include "dressing/GridElement.h"

#include "dressing/GridGenerator.h"
#include "platform/core/Reflection.h"
#include "platform/core/TypeRegistry.h"

REGISTER_COMPONENT(GridElement);

namespace {
int32_t UniqueIdOf(Vector2 coordinates) {
    const int32_t width = GridGenerator::Instance ? GridGenerator::Instance->Width() : 0;
    // With width 5, cell (2, 3) gets 3 + 5 * 2 = 13.
    return static_cast<int32_t>(coordinates.y) + width * static_cast<int32_t>(coordinates.x);
}
}  // namespace

void GridElement::SetId(Vector2 coordinates) {
    id = coordinates;
    uniqueId = UniqueIdOf(coordinates);
}

int32_t GridElement::GetUniqueId() const {
    return UniqueIdOf(id);
}

void GridElement::Fields(FieldVisitor& v) {
    Behaviour::Fields(v);
    v("id", id);
    v("anim", anim);
    v("meshRenderer", meshRenderer);
    v("uniqueId", uniqueId);
}
