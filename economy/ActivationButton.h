// A button with a coin price, shown as active while the balance covers the price. A click on the active
// button pays and calls the activated hook; any other click calls the deactivated hook. Concrete kinds
// supply the two hooks.
#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/render/Animator.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

class ActivationButton : public Behaviour {
  public:
    // Coins a click on the active button costs.
    float price = 0.0f;
    // The button can be paid only once per scene.
    bool useOnce = false;
    // Shown while the balance covers the price.
    Ref<GameObject> activated;
    // Shown otherwise.
    Ref<GameObject> deactivated;
    // Labels that show the price.
    std::vector<Ref<Text>> priceTexts;
    // Animator, for the concrete kinds.
    Ref<Animator> anim;

    // Fetches the button, shows the price, follows the balance and listens to clicks.
    void Start() override;

    // Shows the activated look exactly when something is on offer and the balance covers the price;
    // nothing once a one-time button was paid, or without a button.
    void ChangeActivationStatus(float balance);
    // Pays and calls the activated hook when active and not used up; else calls the deactivated hook.
    void OnClickMethod();

    void Fields(FieldVisitor& v) override;

  protected:
    // Called first on every click, so a kind whose price follows something else can bring it up to date.
    virtual void RefreshOffer() {}
    // Changes the price (labels and look follow the current balance); `onOffer` false leaves nothing to
    // pay for, so no click pays.
    void SetOffer(float newPrice, bool onOffer);

    // A paid click.
    virtual void OnButtonActivatedClick() = 0;
    // A click that could not pay (too few coins, or a one-time button already paid).
    virtual void OnButtonDeactivatedClick() = 0;

    // The UI button on the same object, fetched on the first frame.
    Ref<Button> button;
    // A one-time button was paid.
    bool used = false;
    // The balance covers the price.
    bool isActive = false;
    // There is something to pay for.
    bool offered = true;

  private:
    void ShowPrice();
};
