/*
 * Offers the next background skin for sale, taking the skin and its price from the background
 * manager. The view is drawn at start and again whenever the wardrobe changes, until the button
 * has been used. A purchase goes to the manager, and a press that cannot buy ends in a refusal
 * notice.
 */
#include "economy/NextBackgroundButton.h"

#include "device/RefusalNotice.h"
#include "economy/BackgroundManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Reflection.h"
#include "platform/core/TypeRegistry.h"

REGISTER_COMPONENT(NextBackgroundButton);

BackgroundManager* NextBackgroundButton::Skins() const {
    // A manager set on this button takes precedence over the scene's instance; the result is null
    // when neither exists, and callers check for that.
    return skins ? skins.Get() : BackgroundManager::Instance.TryGet();
}

void NextBackgroundButton::Start() {
    ActivationButton::Start();
    if (BackgroundManager* manager = Skins()) {
        Ref<NextBackgroundButton> self = this;
        manager->OnWardrobeChanged.AddListener([self] {
            if (self) self->ShowOffer();
        });
    }
    ShowOffer();
}

void NextBackgroundButton::ShowOffer() {
    BackgroundManager* manager = Skins();
    const Background* offer = manager ? manager->OfferedBackground() : nullptr;
    // Once used is set, later wardrobe changes leave the view alone.
    if (used) return;
    SetOffer(offer ? static_cast<float>(offer->price) : 0.0f, offer != nullptr);
    // Hiding both variants comes after SetOffer, so neither stays visible when there is nothing to
    // sell.
    if (!offer) {
        if (activated) activated->SetActive(false);
        if (deactivated) deactivated->SetActive(false);
    }
    if (allOwned) allOwned->SetActive(!offer);
    if (priceTag) priceTag->SetActive(offer != nullptr);
    if (button) button->interactable = offer != nullptr;
}

void NextBackgroundButton::OnButtonActivatedClick() {
    if (BackgroundManager* manager = Skins()) manager->BuyNextBackground();
    // The view keeps showing the skin just bought until the next scene; one purchase per scene.
    gameObject()->SetActive(false);
}

void NextBackgroundButton::OnButtonDeactivatedClick() {
    // With every skin owned, the button's own "All skins owned" says why.
    BackgroundManager* manager = Skins();
    // A missing manager counts as having no offer, just like owning every skin.
    const bool offered = manager && manager->OfferedBackground();
    RefusalNotice::Refuse(this, offered ? RefusalNotice::NotEnoughCoins : "");
}

void NextBackgroundButton::Fields(FieldVisitor& v) {
    ActivationButton::Fields(v);
    v("skins", skins);
    v("allOwned", allOwned);
    v("priceTag", priceTag);
}
