/*
 * Adds each reward both to its own running sum and to the currency manager's tally, driven by the
 * band and win events. The sum stays separate because the tally also moves with every balance
 * change. Collecting first brings the tally back to the sum, then pays it into the balance.
 */
#include "economy/LevelReward.h"

#include <cmath>

#include "economy/CurrencyManager.h"
#include "economy/NumberFormatter.h"
#include "kit/PersistedKeys.h"
#include "platform/core/GameObject.h"
#include "platform/core/MethodTable.h"
#include "platform/core/Reflection.h"
#include "platform/core/TypeRegistry.h"
#include "platform/services/SettingsStore.h"
#include "puzzle/GameEventsProvider.h"

REGISTER_COMPONENT(LevelReward);
REGISTER_METHOD(LevelReward, Collect);

void LevelReward::Start() {
    GameEventsProvider* events = GameEventsProvider::Instance.TryGet();
    if (!events) return;
    Ref<LevelReward> self = this;
    events->OnElasticCleared.AddListener([self](Elastic*) {
        if (self) self->Earn(self->coinsPerBand);
    });
    events->OnAllElasticsCleared.AddListener([self] {
        if (self) self->Won();
    });
}

void LevelReward::Earn(float coins) {
    earned_ += coins;
    if (CurrencyManager* currency = CurrencyManager::Instance.TryGet()) currency->AddLevelCurrency(coins);
    if (rewardText) rewardText->text = "+" + CurrencyManager::DisplayPrice(earned_);
}

void LevelReward::Won() {
    // An empty id means no upgrade, so the store is not asked and the win gives the plain reward.
    const int32_t upgradeLevel =
        rewardUpgradeId.empty() ? 0
                                : PlayerPrefs::GetInt(Vek::PersistedKeys::UpgradeLevel(rewardUpgradeId), 0);
    // A win reward of 50 with 10 per level at upgrade level 3 earns 80.
    Earn(winReward + rewardPerUpgradeLevel * static_cast<float>(upgradeLevel));
    if (skins) skins->UpdateBackgroundStatus(skinStepPause);
}

void LevelReward::Collect() {
    CurrencyManager* currency = CurrencyManager::Instance.TryGet();
    // Without a currency manager the call returns before the flag is set, so a later call can
    // still collect.
    if (collected_ || !currency) return;
    collected_ = true;
    // The tally also holds what was bought or given during the level (every balance change enters it);
    // collecting that again would charge a purchase twice, so only what the level earned is collected.
    currency->AddLevelCurrency(earned_ - currency->LevelCurrency());
    const Vector3 from = collectButton ? collectButton->transform()->position() : transform()->position();
    currency->FlyingCoins(static_cast<int>(std::lround(earned_)), from);
    // If 80 was earned and 50 spent, the tally stood at 30; the correction added 50, so 80 is paid
    // here. The payment itself raises the tally again to 160, which is why collected_ must block a
    // second run.
    currency->CollectLevelCurrency();
    if (collectButton) collectButton->gameObject()->SetActive(false);
}

void LevelReward::Fields(FieldVisitor& v) {
    Behaviour::Fields(v);
    v("coinsPerBand", coinsPerBand);
    v("winReward", winReward);
    v("rewardUpgradeId", rewardUpgradeId);
    v("rewardPerUpgradeLevel", rewardPerUpgradeLevel);
    v("rewardText", rewardText);
    v("collectButton", collectButton);
    v("skins", skins);
    v("skinStepPause", skinStepPause);
}
