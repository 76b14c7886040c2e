/*
 * Connects a priced button to the power-up beside it and keeps one purchase from applying it
 * twice. Start hands over an action and a condition and listens to the outcome. For a freebie the
 * action applies the power-up and sets a flag before the event arrives; for coins the event comes
 * with the flag unset, and Purchased applies it then.
 */
#include "economy/PricedPowerup.h"

#include "device/RefusalNotice.h"
#include "kit/DebugsController.h"
#include "platform/core/GameObject.h"
#include "platform/core/Reflection.h"
#include "platform/core/TypeRegistry.h"
#include "puzzle/IPowerup.h"

REGISTER_COMPONENT(PricedPowerup);

IPowerup* PricedPowerup::Powerup() const {
    for (Component* c : gameObject()->GetComponents<Component>())
        if (auto* powerup = dynamic_cast<IPowerup*>(c)) return powerup;
    return nullptr;
}

void PricedPowerup::Start() {
    if (!button) return;
    if (!Powerup()) {
        using namespace Vek::DebugController;
        DebugsController::Send(this, "Priced power-up " + gameObject()->name + " has no power-up to sell",
                               DebugType::Error);
    }
    Ref<PricedPowerup> self = this;
    button->Setup(
        [self] {
            IPowerup* powerup = self ? self->Powerup() : nullptr;
            if (!powerup) return;
            powerup->Use();
            self->appliedByAction_ = true;
        },
        [self] {
            // Looked up anew for each purchase, so a power-up that has gone refuses it before
            // anything is paid.
            IPowerup* powerup = self ? self->Powerup() : nullptr;
            return powerup && powerup->CanUse();
        });
    button->OnPurchase.AddListener([self](bool bought) {
        if (self) self->Purchased(bought);
    });
}

void PricedPowerup::Purchased(bool bought) {
    IPowerup* powerup = Powerup();
    if (!bought && button && button->button) {
        // The power-up could not take effect: nothing was paid, and the button says why.
        RefusalNotice::Refuse(button->button->activeButton.TryGet(), powerup ? powerup->WhyNot() : "");
    } else if (bought && !appliedByAction_ && powerup) {
        powerup->Use();
    }
    // Cleared after each outcome, or the coin purchase after a freebie would be paid without being
    // applied.
    appliedByAction_ = false;
}

void PricedPowerup::Fields(FieldVisitor& v) {
    Behaviour::Fields(v);
    v("button", button);
}
