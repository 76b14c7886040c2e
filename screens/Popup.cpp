/*
 * Couples a popup to the level settings' status. Start wires the close buttons to the virtual
 * Close, so a subclass's own closing runs on a click.
 */
#include "screens/Popup.h"

#include "levels/LevelSettings.h"
#include "platform/core/Reflection.h"
#include "platform/core/TypeRegistry.h"

REGISTER_COMPONENT(Popup);

std::string PopupTypeName(PopupType type) {
    switch (type) {
        case PopupType::Ingredient:
            return "Ingredient";
    }
    return std::to_string(static_cast<int32_t>(type));
}

void Popup::Start() {
    ListenToCloseButtons();
}

// Adds one more listener per button at each call, so a subclass that calls it earlier must keep
// the base Start from calling it again.
void Popup::ListenToCloseButtons() {
    const Ref<Popup> self(this);
    for (const Ref<Button>& button : closeButtons) {
        if (!button) continue;
        button->onClick.AddListener([self] {
            if (self) self->Close();
        });
    }
}

void Popup::Open(bool forcePause) {
    LevelSettings* settings = LevelSettings::Instance.TryGet();
    if (settings && forcePause) settings->gameStatus = GameStatus::Pause;
}

// Sets Play even if the popup was opened without forcePause.
void Popup::Close() {
    if (LevelSettings* settings = LevelSettings::Instance.TryGet()) settings->gameStatus = GameStatus::Play;
}

void Popup::Fields(FieldVisitor& v) {
    Behaviour::Fields(v);
    v("type", type);
    v("closeButtons", closeButtons);
    v("popupParent", popupParent);
}
