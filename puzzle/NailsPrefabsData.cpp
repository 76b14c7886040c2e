/*
 * Finds a nail's template by scanning the table from its first row.
 */
#include "puzzle/NailsPrefabsData.h"

#include "platform/core/Log.h"
#include "platform/core/Reflection.h"
#include "platform/core/TypeRegistry.h"

REGISTER_ASSET(NailsPrefabsData);

void NailPrefabData::Fields(FieldVisitor& v) {
    v("type", type);
    v("prefab", prefab);
}

Nail* NailsPrefabsData::GetPrefbFromType(NailType type) {
    // The first row of the kind decides: if its prefab is missing the result is null with no error
    // logged, and later rows are not tried.
    for (const NailPrefabData& row : prefabsData)
        if (row.type == type) return row.prefab.TryGet();
    Debug::LogError("Couldnt get nail prefab with type: " + ToString(type) + ".");
    return nullptr;
}

void NailsPrefabsData::Fields(FieldVisitor& v) {
    Asset::Fields(v);
    v("prefabsData", prefabsData);
}
