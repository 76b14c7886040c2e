// The extra-nail power-up: lengthens the holder rack by a few nails per use.
#pragma once

#include <cstdint>
#include <functional>

#include "platform/core/Component.h"
#include "puzzle/IPowerup.h"

class MoreNailsPowerup : public Behaviour, public IPowerup {
  public:
    // Holder nails added per use.
    int32_t amountOfNails = 0;
    // Told of every use that added nails (the player's record counts them); may be empty.
    static inline std::function<void()> reportUse;

    // Appends amountOfNails nails and slots to the end of the rack; false (the use is kept) when the
    // scene has no rack.
    bool Use() override;
    // There is a rack to lengthen.
    bool CanUse() const override;

    void Fields(FieldVisitor& v) override;
};
