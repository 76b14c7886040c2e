// A level whose board template is referenced directly by the asset.
#pragma once

#include "levels/GameLevelData.h"
#include "platform/core/GameObject.h"

class PrefabLevelData : public GameLevelData {
  public:
    // The board template.
    Ref<GameObject> levelPrefab;

    // One copy of the template at the world origin, no rotation, no parent; nothing without a template.
    GameObject* LoadData() override;
    // Nothing to prepare.
    void SetupData() override {}

    void Fields(FieldVisitor& v) override;
};
