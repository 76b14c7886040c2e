// A level whose board template lives in the resources under "Levels/" + address.
#pragma once

#include <string>

#include "levels/GameLevelData.h"

class ResourcesGameLevelData : public GameLevelData {
  public:
    // Path of the template below "Levels/" ("Level7").
    std::string address;

    // The resource path of the template.
    std::string ResourcePath() const { return "Levels/" + address; }

    // One copy of the template at its own position and rotation, no parent. A path that names no
    // template logs an error and creates nothing.
    GameObject* LoadData() override;
    // Nothing to prepare.
    void SetupData() override {}

    void Fields(FieldVisitor& v) override;
};
