/*
 * Ties a limited number of uses to a power-up found on the same object. Awake looks the power-up
 * up and fills the count, clicks on the active variant lead to UsePowerup, and that lowers the
 * count and has UpdateView redraw the button.
 */
#include "economy/PowerupButton.h"

#include "kit/DebugsController.h"
#include "platform/core/GameObject.h"
#include "platform/core/MethodTable.h"
#include "platform/core/Reflection.h"
#include "platform/core/TypeRegistry.h"
#include "puzzle/IPowerup.h"

REGISTER_COMPONENT(PowerupButton);
REGISTER_METHOD(PowerupButton, UsePowerup);

void PowerupButton::Awake() {
    powerupComponent = nullptr;
    for (Component* c : gameObject()->GetComponents<Component>()) {
        // The first component that implements IPowerup wins; the component is kept rather than the
        // interface pointer, so that Powerup can notice its destruction.
        if (dynamic_cast<IPowerup*>(c)) {
            powerupComponent = c;
            break;
        }
    }
    if (!powerupComponent) {
        using namespace Vek::DebugController;
        DebugsController::Send(
            this, "Powerup button called " + gameObject()->name + " is missing a Powerup script. Fix this!!",
            DebugType::Error);
    }
    usesLeft = amountOfUses;
    if (button) {
        Ref<PowerupButton> self = this;
        button->onActiveClick.AddListener([self] {
            if (self) self->UsePowerup();
        });
    }
    UpdateView();
}

IPowerup* PowerupButton::Powerup() const {
    return dynamic_cast<IPowerup*>(powerupComponent.TryGet());
}

void PowerupButton::UsePowerup() {
    IPowerup* powerup = Powerup();
    // Use reports whether it took effect, so a refused use leaves the count as it was.
    if (!powerup || !powerup->Use()) return;
    --usesLeft;
    UpdateView();
}

void PowerupButton::UpdateView() {
    if (!button) return;
    const std::string count = std::to_string(usesLeft);
    if (button->activeButtonDisplay) button->activeButtonDisplay->text = count;
    if (button->inactiveButtonDisplay) button->inactiveButtonDisplay->text = count;
    button->SetState(usesLeft > 0);
}

void PowerupButton::Fields(FieldVisitor& v) {
    Behaviour::Fields(v);
    v("id", id);
    v("amountOfUses", amountOfUses);
    v("button", button);
}
