// A power-up of the in-game panel, used through its button.
#pragma once

class IPowerup {
  public:
    virtual ~IPowerup() = default;
    // Applies the power-up; true when it took effect and a use is to be counted.
    virtual bool Use() = 0;
};
