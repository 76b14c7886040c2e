// The daily gift: a click on the daily button's available variant gives coins, flying from the button to
// the coin icon, and stores today's date so the button shows its spent variant until the next day; a press
// on the spent variant is refused with "Come back tomorrow".
#pragma once

#include "economy/DailyButtonActivation.h"
#include "platform/core/Component.h"

class DailyGift : public Behaviour {
  public:
    // Coins the gift gives.
    float amount = 0.0f;
    // The daily button whose date the gift writes.
    Ref<DailyButtonActivation> daily;

    // A press on the spent variant says when the next gift comes.
    void Start() override;
    // Gives the coins once per day (universal time) and turns the daily button over.
    void Claim();

    void Fields(FieldVisitor& v) override;
};
