// A level whose board template lives in the resources folder of board templates (Levels/ + address).
#pragma once

#include <string>

#include "levels/GameLevelData.h"
#include "puzzle/ContentPaths.h"

class ResourcesGameLevelData : public GameLevelData {
  public:
    // Path of the template below the board templates folder ("Level7").
    std::string address;

    // The resource path of the template.
    std::string ResourcePath() const { return std::string(ContentPaths::LevelsFolder) + "/" + address; }

    // One copy of the template at its own position and rotation, no parent. A path that names no
    // template logs an error and creates nothing.
    GameObject* LoadData() override;
    // Nothing to prepare.
    void SetupData() override {}

    void Fields(FieldVisitor& v) override;
};
