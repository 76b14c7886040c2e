// A button that loads the game scene again: after a completion that plays the next level, after a
// failure the same one (the catalogue's stored index decides).
#pragma once

#include "platform/core/Component.h"
#include "platform/ui/Button.h"

class LevelsDataController;

class ReloadSceneButton : public Behaviour {
  public:
    // Reload through the daily catalogue instead of the normal one.
    bool isDaily = false;

    // Picks the catalogue and makes the button's click reload through it.
    void Start() override;
    // Loads the active scene again through the picked catalogue; content can wire a click to it.
    void Reload();

    void Fields(FieldVisitor& v) override;

  private:
    // Keeps the first catalogue found, at the first frame or at the first Reload before it.
    void PickCatalogue();

    Ref<LevelsDataController> levelsController_;
};
