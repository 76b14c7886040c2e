// Sells the power-up on the same object through a priced button: freebies first, then coins. The button's
// condition is that the power-up can take effect now, so nothing is paid for an undo with nothing to undo.
#pragma once

#include "economy/PricedButton.h"
#include "platform/core/Component.h"

class IPowerup;

class PricedPowerup : public Behaviour {
  public:
    // The priced button that sells the power-up.
    Ref<PricedButton> button;

    // Finds the power-up and sets the priced button up with it.
    void Start() override;

    // The power-up on this object, or null.
    IPowerup* Powerup() const;

    void Fields(FieldVisitor& v) override;

  private:
    // A freebie runs the button's action; a coin purchase only reports itself, and is applied then.
    void Purchased(bool bought);

    bool appliedByAction_ = false;
};
