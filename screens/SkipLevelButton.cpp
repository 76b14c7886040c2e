/*
 * Passes a click on to the current level's manager as a skipped level; with no level settings or
 * no manager, the click does nothing.
 */
#include "screens/SkipLevelButton.h"

#include "levels/LevelManager.h"
#include "levels/LevelSettings.h"
#include "platform/core/GameObject.h"
#include "platform/core/MethodTable.h"
#include "platform/core/Reflection.h"
#include "platform/core/TypeRegistry.h"

REGISTER_COMPONENT(SkipLevelButton);
REGISTER_METHOD(SkipLevelButton, SkipLevel);

void SkipLevelButton::Awake() {
    // Overwrites whatever the scene stored in button. Without a Button here no click is wired, but
    // SkipLevel can still be called directly.
    button = gameObject()->GetComponent<Button>();
    if (!button) return;
    const Ref<SkipLevelButton> self(this);
    button->onClick.AddListener([self] {
        if (self) self->SkipLevel();
    });
}

void SkipLevelButton::SkipLevel() {
    LevelSettings* settings = LevelSettings::Instance.TryGet();
    if (!settings) return;
    if (LevelManager* manager = settings->GetLevelManager()) manager->LevelSkipped();
}

void SkipLevelButton::Fields(FieldVisitor& v) {
    Behaviour::Fields(v);
    v("button", button);
}
