#include "economy/NextBackgroundButton.h"

#include "device/RefusalNotice.h"
#include "economy/BackgroundManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/TypeRegistry.h"

REGISTER_COMPONENT(NextBackgroundButton);

void NextBackgroundButton::Start() {
    if (BackgroundManager* skins = BackgroundManager::Instance.TryGet())
        if (Background* next = skins->NextBackground()) price = static_cast<float>(next->price);
    ActivationButton::Start();
}

void NextBackgroundButton::OnButtonActivatedClick() {
    if (BackgroundManager* skins = BackgroundManager::Instance.TryGet()) skins->BuyNextBackground();
    // The view keeps showing the skin just bought until the next scene; one purchase per scene.
    gameObject()->SetActive(false);
}

void NextBackgroundButton::OnButtonDeactivatedClick() {
    RefusalNotice::Refuse(this, RefusalNotice::NotEnoughCoins);
}
