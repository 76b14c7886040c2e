// Base of the level managers: plays one level asset, turning the gameplay outcomes into the level's end.
// Subclasses replace the operations below, declared in their fixed order.
#pragma once

#include "levels/GameLevelData.h"
#include "platform/core/Component.h"
#include "platform/core/Transform.h"

class GameObject;

class LevelManager : public Behaviour {
  public:
    // Scene references carried by the level flow for backgrounds.
    Ref<Transform> bgAnchor;
    Ref<Transform> backgroundTransform;
    Ref<Transform> currentBgImage;
    // The level asset this manager plays; set by Init.
    Ref<GameLevelData> currentLevel;

    // Whether the level counts as completed.
    virtual bool CheckLevelCompletion() = 0;
    // Ends the level as completed.
    virtual void LevelCompleted() = 0;
    // Ends the level as failed.
    virtual void LevelFailed() = 0;
    // Ends the level as completed without its last bands cleared; by default a plain completion.
    virtual void LevelSkipped() { LevelCompleted(); }
    // Takes a failed level back into play once the rack has room again; false when the level is not
    // failed (or this manager cannot resume one).
    virtual bool LevelContinued() { return false; }
    // Called every frame while the level runs.
    virtual void Tick() = 0;
    // Starts the level once its board exists.
    virtual void Setup() = 0;
    // Has the level asset create its board, then sets the level up.
    virtual void LoadLevel();
    // Starts a level on a board template; for other managers.
    virtual void StartLevel(GameObject* /*levelPrefab*/) {}
    // Creates a level from a board template; for other managers.
    virtual void SpawnLevel(GameObject* /*levelPrefab*/) {}
    // Starts the manager's own events; for other managers.
    virtual void StartEvents() = 0;

    // Takes the level asset of the scene's LevelSettings and loads the level.
    void Init();

    void Fields(FieldVisitor& v) override;
};
