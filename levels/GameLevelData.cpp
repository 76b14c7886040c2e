/*
 * Keeps a level's progress in the settings store, under keys built from the asset's name. Renaming
 * an asset therefore detaches it from progress already stored.
 */
#include "levels/GameLevelData.h"

#include "kit/PersistedKeys.h"
#include "platform/core/Reflection.h"
#include "platform/services/SettingsStore.h"

namespace Keys = Vek::PersistedKeys;

bool GameLevelData::HasLevelStatus() const {
    return PlayerPrefs::HasKey(Keys::LevelStatus(name));
}

void GameLevelData::SaveLevelStatus(float val) const {
    PlayerPrefs::SetFloat(Keys::LevelStatus(name), val);
}

// A stored 0 and a missing value both read as 0; HasLevelStatus tells them apart.
float GameLevelData::LoadLevelStatus() const {
    return PlayerPrefs::GetFloat(Keys::LevelStatus(name), 0.0f);
}

void GameLevelData::SetFirstCompletion() const {
    PlayerPrefs::SetInt(Keys::LevelCompleted(name), 1);
}

void GameLevelData::SetFirstUnlock() const {
    PlayerPrefs::SetInt(Keys::LevelUnlocked(name), 1);
}

// Exactly 1, the value SetFirstCompletion writes, counts as completed.
bool GameLevelData::HasCompleted() const {
    return PlayerPrefs::GetInt(Keys::LevelCompleted(name), 0) == 1;
}

bool GameLevelData::HasUnlocked() const {
    return PlayerPrefs::GetInt(Keys::LevelUnlocked(name), 0) == 1;
}

void GameLevelData::Fields(FieldVisitor& v) {
    Asset::Fields(v);
    v("buttonSprite", buttonSprite);
    v("gameType", gameType, GameTypes);
}
