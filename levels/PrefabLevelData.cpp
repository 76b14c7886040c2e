/*
 * Builds a board by copying the template the asset refers to; each LoadData call makes a new copy,
 * which the asset does not keep track of.
 */
#include "levels/PrefabLevelData.h"

#include "platform/Engine.h"
#include "platform/Reflection.h"
#include "platform/TypeRegistry.h"

REGISTER_ASSET(PrefabLevelData);

GameObject* PrefabLevelData::LoadData() {
    if (!levelPrefab) return nullptr;
    return Instantiate(levelPrefab.Get(), Vector3::zero(), Quaternion::identity());
}

void PrefabLevelData::Fields(FieldVisitor& v) {
    GameLevelData::Fields(v);
    v("levelPrefab", levelPrefab);
}
