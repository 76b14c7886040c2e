/*
 * Turns a click into a reload through the level catalogue that isDaily selects from the game
 * manager.
 */
#include "screens/ReloadSceneButton.h"

#include "levels/GameManager.h"
#include "levels/LevelsDataController.h"
#include "platform/core/GameObject.h"
#include "platform/core/MethodTable.h"
#include "platform/core/Reflection.h"
#include "platform/core/TypeRegistry.h"

REGISTER_COMPONENT(ReloadSceneButton);
REGISTER_METHOD(ReloadSceneButton, Reload);

void ReloadSceneButton::Start() {
    PickCatalogue();
    Button* button = gameObject()->GetComponent<Button>();
    if (!button) return;
    const Ref<ReloadSceneButton> self(this);
    button->onClick.AddListener([self] {
        if (self) self->Reload();
    });
}

void ReloadSceneButton::PickCatalogue() {
    // The first catalogue found stays, so a later change of isDaily has no effect.
    if (levelsController_) return;
    if (GameManager* manager = GameManager::Instance.TryGet())
        levelsController_ = manager->LevelController(isDaily);
}

void ReloadSceneButton::Reload() {
    // Tries again in case Start ran without a manager or has not run yet; with still no catalogue
    // the call does nothing.
    PickCatalogue();
    if (levelsController_) levelsController_->Reload();
}

void ReloadSceneButton::Fields(FieldVisitor& v) {
    Behaviour::Fields(v);
    v("isDaily", isDaily);
}
