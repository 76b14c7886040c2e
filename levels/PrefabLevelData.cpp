/*
 * Creates a level's board by instantiating the template the asset refers to, and returns null when
 * it refers to none.
 */
#include "levels/PrefabLevelData.h"

#include "platform/core/Engine.h"
#include "platform/core/Reflection.h"
#include "platform/core/TypeRegistry.h"

REGISTER_ASSET(PrefabLevelData);

GameObject* PrefabLevelData::LoadData() {
    if (!levelPrefab) return nullptr;
    return Instantiate(levelPrefab.Get(), Vector3::zero(), Quaternion::identity());
}

void PrefabLevelData::Fields(FieldVisitor& v) {
    GameLevelData::Fields(v);
    v("levelPrefab", levelPrefab);
}
