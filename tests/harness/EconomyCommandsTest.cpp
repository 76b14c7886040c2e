// The economy's harness command in process: `coins N` sets the balance, through the currency manager
// when one is live, and refuses what is not a balance.
#include <gtest/gtest.h>

#include <string>

#include "economy/CurrencyManager.h"
#include "tests/harness/HarnessCommandsFixture.h"

namespace {

class EconomyCommandsTest : public HarnessCommandsTest {};

TEST_F(EconomyCommandsTest, CoinsSetsTheBalanceWithOrWithoutALiveManager) {
    EXPECT_EQ(Run("coins 250\n"), "");
    EXPECT_EQ(PlayerPrefs::GetFloat(CurrencyManager::GAME_CURRENCY, -1.0f), 250.0f);

    auto* currency = Make("Coins")->AddComponent<CurrencyManager>();
    Frames(1);
    float announced = -1.0f;
    currency->OnCurrencyUpdate().AddListener([&](float balance) { announced = balance; });
    EXPECT_EQ(Run("coins 1000\n"), "");
    EXPECT_EQ(currency->Currency(), 1000.0f);
    EXPECT_EQ(announced, 1000.0f) << "price views follow the balance";
    EXPECT_EQ(Run("coins 0\n"), "");
    EXPECT_EQ(PlayerPrefs::GetFloat(CurrencyManager::GAME_CURRENCY, -1.0f), 0.0f);
}

TEST_F(EconomyCommandsTest, CoinsRefusesWhatIsNotABalanceAndKeepsTheOldOne) {
    PlayerPrefs::SetFloat(CurrencyManager::GAME_CURRENCY, 70.0f);
    for (const char* line :
         {"coins", "coins 5 6", "coins many", "coins -1", "coins nan", "coins inf", "coins 1e40"}) {
        SCOPED_TRACE(line);
        EXPECT_NE(Run(std::string(line) + "\n"), "");
        EXPECT_EQ(PlayerPrefs::GetFloat(CurrencyManager::GAME_CURRENCY, -1.0f), 70.0f);
    }
}

}  // namespace
