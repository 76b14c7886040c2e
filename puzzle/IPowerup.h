// A power-up of the in-game panel, used through its button.
#pragma once

class IPowerup {
  public:
    virtual ~IPowerup() = default;
    // Applies the power-up; true when it took effect and a use is to be counted.
    virtual bool Use() = 0;
    // Whether Use would take effect now, so a paid use can be refused before it is paid.
    virtual bool CanUse() const = 0;
};
