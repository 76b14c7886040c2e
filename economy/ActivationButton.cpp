/*
 * Keeps a priced button's look in step with the coin balance and takes the payment on a click.
 * Balance updates and new offers both end in ChangeActivationStatus, which sets isActive, and the
 * click handler decides by that flag. Until Start has fetched the button, the flag and the look
 * stay unchanged.
 */
#include "economy/ActivationButton.h"

#include "economy/CurrencyManager.h"
#include "economy/NumberFormatter.h"
#include "platform/core/MethodTable.h"
#include "platform/core/Reflection.h"

REGISTER_METHOD(ActivationButton, OnClickMethod);

void ActivationButton::ShowPrice() {
    const std::string priceText = NumberFormatter::DefaultFloatText(price);
    for (const Ref<Text>& label : priceTexts)
        if (label) label->text = priceText;
}

void ActivationButton::SetOffer(float newPrice, bool onOffer) {
    price = newPrice;
    offered = onOffer;
    ShowPrice();
    CurrencyManager* currency = CurrencyManager::Instance.TryGet();
    ChangeActivationStatus(currency ? currency->Currency() : 0.0f);
}

void ActivationButton::Start() {
    button = GetComponent<Button>();
    ShowPrice();

    // Without a currency manager the balance reads as 0 and nothing can be paid.
    Ref<ActivationButton> self = this;
    CurrencyManager* currency = CurrencyManager::Instance.TryGet();
    if (currency) {
        // The listener holds a reference and tests it, so an update arriving after the button is
        // gone does nothing.
        currency->OnCurrencyUpdate().AddListener([self](float balance) {
            if (self) self->ChangeActivationStatus(balance);
        });
    }
    ChangeActivationStatus(currency ? currency->Currency() : 0.0f);
    if (button)
        button->onClick.AddListener([self] {
            if (self) self->OnClickMethod();
        });
}

void ActivationButton::ChangeActivationStatus(float balance) {
    if (!button || used) return;
    // The exact price is enough: at price 50 a balance of 50 activates, 49 does not.
    isActive = offered && balance >= price;
    if (activated) activated->SetActive(isActive);
    if (deactivated) deactivated->SetActive(!isActive);
}

void ActivationButton::OnClickMethod() {
    // Has to come before the test below, since a refreshed offer can change both the price and
    // isActive.
    RefreshOffer();
    CurrencyManager* currency = CurrencyManager::Instance.TryGet();
    if (isActive && !used && currency) {
        // Marked before paying, so a balance update raised by the payment already finds the button
        // used and leaves its look alone.
        if (useOnce) used = true;
        currency->AddCurrency(-price);
        OnButtonActivatedClick();
    } else {
        OnButtonDeactivatedClick();
    }
}

void ActivationButton::Fields(FieldVisitor& v) {
    Behaviour::Fields(v);
    v("price", price);
    v("useOnce", useOnce);
    v("activated", activated);
    v("deactivated", deactivated);
    v("priceTexts", priceTexts);
    v("anim", anim);
}
