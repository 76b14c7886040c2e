/*
 * Registers the solvability data as a component and hands its lists and two counters to a field
 * visitor by name, after the base class's own fields.
 */
#include "boardprep/EditorCheckLevelPossible.h"

#include "platform/core/Reflection.h"
#include "platform/core/TypeRegistry.h"

REGISTER_COMPONENT(EditorCheckLevelPossible);

void EditorCheckLevelPossible::Fields(FieldVisitor& v) {
    Behaviour::Fields(v);
    v("allElastics", allElastics);
    v("elasticsOnTop", elasticsOnTop);
    v("holdingElastics", holdingElastics);
    v("startingPlayableElastics", startingPlayableElastics);
    v("playedElastics", playedElastics);
    v("pathsDone", pathsDone);
    v("amountOfNails", amountOfNails);
    v("elasticsCleared", elasticsCleared);
}
