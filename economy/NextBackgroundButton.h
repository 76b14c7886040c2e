// Buys the next background skin for its price in coins: active while the balance covers the next skin's
// price; a paid click completes the skin's progress and the button goes away for this scene.
#pragma once

#include "economy/ActivationButton.h"

class NextBackgroundButton : public ActivationButton {
  public:
    // Takes the next skin's price, then starts as any activation button.
    void Start() override;

  protected:
    void OnButtonActivatedClick() override;
    // Too few coins: the button refuses and says so.
    void OnButtonDeactivatedClick() override;
};
