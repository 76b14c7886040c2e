/*
 * Fetches the level asset chosen by LevelSettings and starts it. Init must run after that choice
 * is made, since it copies the reference once.
 */
#include "levels/LevelManager.h"

#include "levels/LevelSettings.h"
#include "platform/core/Log.h"
#include "platform/core/Reflection.h"

void LevelManager::LoadLevel() {
    if (!currentLevel) {
        Debug::LogError("The level manager has no level to load; the scene runs without a board.");
        return;
    }
    // The board has to exist before Setup, where the subclass opens play.
    currentLevel->LoadData();
    Setup();
}

void LevelManager::Init() {
    currentLevel = LevelSettings::Instance ? LevelSettings::Instance->currentLevel : Ref<GameLevelData>();
    LoadLevel();
}

void LevelManager::Fields(FieldVisitor& v) {
    Behaviour::Fields(v);
    v("bgAnchor", bgAnchor);
    v("backgroundTransform", backgroundTransform);
    v("currentBgImage", currentBgImage);
    v("currentLevel", currentLevel);
}
