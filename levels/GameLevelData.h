// A level of the catalogue: a data asset that knows how to create its board. Its name is the asset's name,
// which also keys the per-level status values in the settings store.
#pragma once

#include "levels/GameType.h"
#include "platform/content/Sprite.h"
#include "platform/core/Asset.h"

class GameObject;

class GameLevelData : public Asset {
  public:
    // Picture for a level button.
    Ref<Sprite> buttonSprite;
    // Which level manager plays it.
    GameType gameType = GameType::Normal;

    // Creates the level's board in the active scene; returns it, or null when there is none to create.
    virtual GameObject* LoadData() = 0;
    // Prepares the level's data after loading.
    virtual void SetupData() = 0;

    // True when a status value is stored for this level.
    bool HasLevelStatus() const;
    // Stores the level's status value.
    void SaveLevelStatus(float val) const;
    // The stored status value, 0 when none.
    float LoadLevelStatus() const;
    // Marks the level as completed once.
    void SetFirstCompletion() const;
    // Marks the level as unlocked once.
    void SetFirstUnlock() const;
    // True once the level was marked completed.
    bool HasCompleted() const;
    // True once the level was marked unlocked.
    bool HasUnlocked() const;

    void Fields(FieldVisitor& v) override;
};
