// "New skin": buys the skin on offer (one the player does not own) for that skin's price. Active while
// the balance covers it; the price follows the offer as skins are unlocked or bought elsewhere. With
// every skin owned it shows its sold-out look and takes no coins. A paid click gets the skin and the
// button goes away for this scene.
#pragma once

#include "economy/ActivationButton.h"
#include "economy/BackgroundManager.h"

class NextBackgroundButton : public ActivationButton {
  public:
    // Where the skins are; the scene's skin manager when not set.
    Ref<BackgroundManager> skins;
    // Shown in place of the button's looks and price when every skin is owned ("All skins owned").
    Ref<GameObject> allOwned;
    // The price and its coin, hidden with nothing on offer.
    Ref<GameObject> priceTag;

    // Takes the offered skin's price, follows the offer, then starts as any activation button.
    void Start() override;

    void Fields(FieldVisitor& v) override;

  protected:
    // The offer as it is at the click: the coins taken are the price of the skin that is got.
    void RefreshOffer() override { ShowOffer(); }
    void OnButtonActivatedClick() override;
    // Too few coins, or nothing on offer: the button refuses (saying why when the coins are short).
    void OnButtonDeactivatedClick() override;

  private:
    BackgroundManager* Skins() const;
    void ShowOffer();
};
