/*
 * Registers the colour mark as a component and shows its one reference to field visitors.
 */
#include "boardprep/EditorElasticDataOverride.h"

#include "platform/core/Reflection.h"
#include "platform/core/TypeRegistry.h"

REGISTER_COMPONENT(EditorElasticDataOverride);

void EditorElasticDataOverride::Fields(FieldVisitor& v) {
    Behaviour::Fields(v);
    v("overrideData", overrideData);
}
