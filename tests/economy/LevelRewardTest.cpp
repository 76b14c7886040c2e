/*
 * Plays one won level at three stored upgrade levels and checks what it pays: coins for each
 * cleared band, then the win's part, and one transfer to the balance on collecting. Each case
 * starts from an emptied engine and settings store, so nothing earned or stored in one case
 * reaches the next.
 */
#include <gtest/gtest.h>

#include "economy/CurrencyManager.h"
#include "economy/LevelReward.h"
#include "kit/PersistedKeys.h"
#include "puzzle/GameEventsProvider.h"
#include "tests/economy/EconomyTestSupport.h"

namespace {

// A won level pays per cleared band and for the win, and the reward upgrade adds to the win's part.
TEST_F(EconomyTest, AWinPaysPerBandAndForTheWinPlusTheRewardUpgrade) {
    struct Case {
        int upgradeLevel;
        float earned;
    };
    // The win's part is 50 plus 10 per upgrade level, so level 4 gives 6 + 90 = 96.
    const Case cases[] = {{0, 3 * 2 + 50}, {1, 3 * 2 + 60}, {4, 3 * 2 + 90}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.upgradeLevel);
        Engine::Reset();
        PlayerPrefs::DeleteAll();
        PlayerPrefs::SetInt(Vek::PersistedKeys::UpgradeLevel("WIN_REWARD_UPGRADE"), c.upgradeLevel);
        GameEventsProvider* events = Make("Events")->AddComponent<GameEventsProvider>();
        CurrencyManager* currency = Make("Currency")->AddComponent<CurrencyManager>();
        LevelReward* reward = Make("Reward")->AddComponent<LevelReward>();
        reward->coinsPerBand = 2;
        reward->winReward = 50;
        reward->rewardUpgradeId = "WIN_REWARD_UPGRADE";
        reward->rewardPerUpgradeLevel = 10;
        Frames(1);

        for (int band = 0; band < 3; ++band) events->ElasticWasCleared(nullptr);
        EXPECT_EQ(reward->Earned(), 6.0f);
        events->AllElasticsWereCleared();
        EXPECT_EQ(reward->Earned(), c.earned);
        EXPECT_EQ(currency->LevelCurrency(), c.earned);

        // The second Collect must add nothing: the balance ends at the earnings once, not twice.
        reward->Collect();
        reward->Collect();
        EXPECT_EQ(currency->Currency(), c.earned);
    }
}

}  // namespace
