// A power-up of the in-game panel, used through its button.
#pragma once

#include <string>

class IPowerup {
  public:
    virtual ~IPowerup() = default;
    // Applies the power-up; true when it took effect and a use is to be counted.
    virtual bool Use() = 0;
    // Whether Use would take effect now, so a paid use can be refused before it is paid.
    virtual bool CanUse() const = 0;
    // Why it cannot take effect now, in the player's words; empty when there is nothing to tell.
    virtual std::string WhyNot() const { return ""; }
};
