// The extra-nail power-up: lengthens the holder rack by a few nails per use.
#pragma once

#include <cstdint>

#include "platform/Component.h"
#include "puzzle/IPowerup.h"

class MoreNailsPowerup : public Behaviour, public IPowerup {
  public:
    // Holder nails added per use.
    int32_t amountOfNails = 0;

    // Appends amountOfNails nails and slots to the end of the rack; false (the use is kept) when the
    // scene has no rack.
    bool Use() override;

    void Fields(FieldVisitor& v) override;
};
