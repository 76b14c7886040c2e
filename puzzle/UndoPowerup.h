// The undo power-up: one undo of the last move per use.
#pragma once

#include "platform/core/Component.h"
#include "puzzle/IPowerup.h"

class UndoPowerup : public Behaviour, public IPowerup {
  public:
    // Undoes the last move; false (the use is kept) when there is nothing to undo.
    bool Use() override;
    // There is a move to take back.
    bool CanUse() const override;
    std::string WhyNot() const override { return "Nothing to undo"; }
};
