/*
 * Makes the mark a registered component and hands its colour reference to field visitors.
 */
#include "boardprep/EditorElasticDataOverride.h"

#include "platform/Reflection.h"
#include "platform/TypeRegistry.h"

REGISTER_COMPONENT(EditorElasticDataOverride);

void EditorElasticDataOverride::Fields(FieldVisitor& v) {
    Behaviour::Fields(v);
    v("overrideData", overrideData);
}
