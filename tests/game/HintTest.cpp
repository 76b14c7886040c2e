// The hint in the shipped game: following the lit band on every move wins every shipped level; the
// hint is paid with a freebie only when it found a line.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/Harness.h"
#include "game/HintButton.h"
#include "levels/GameManager.h"
#include "platform/services/MemorySettingsStore.h"
#include "platform/services/SettingsStore.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "puzzle/Elastic.h"
#include "tests/game/ShippedLevels.h"
#include "tests/support/EngineFixture.h"

namespace {
class HintTest : public EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        PlayerPrefs::Install(std::make_unique<MemorySettingsStore>());
    }
    static HintButton* Hint() {
        for (GameObject* o : SceneManager::GetActiveScene()->GetRootGameObjects())
            for (HintButton* found : o->GetComponentsInChildren<HintButton>(true)) return found;
        return nullptr;
    }
    // What the caption under the hint button reads, its shown labels in order, and whether a coin shows.
    static std::string Caption(bool* coin = nullptr) {
        GameObject* caption = GameObject::Find("HintPowerupCaption");
        if (!caption) return "(no caption)";
        std::string words;
        for (Text* label : caption->GetComponentsInChildren<Text>())
            words += (words.empty() ? "" : " ") + label->text;
        if (coin) *coin = !caption->GetComponentsInChildren<Image>().empty();
        return words;
    }
    // Plays the level by hints alone; the taps it took, or -1 when a hint failed to come.
    int PlayByHints() {
        int taps = 0;
        for (int tries = 0; harness.State()["gameState"] == "Play" && tries < 2000; ++tries) {
            HintButton* hint = Hint();
            if (!hint) return -1;
            harness.Execute("press HintButton");
            if (!hint->Target()) {
                // The rack is still clearing a match: the hint waits for it to settle.
                harness.Execute("wait 0.1");
                continue;
            }
            harness.Execute("tapband " + hint->Target()->gameObject()->name);
            ++taps;
        }
        harness.Execute("wait 2");
        return taps;
    }
    Harness harness;
};

TEST_F(HintTest, FollowingTheHintWinsEveryShippedLevel) {
    harness.Execute("level 1");
    ASSERT_GE(GameManager::Instance->LevelController(false)->gameLevels.size(), 100u);
    for (int level : ShippedLevelNumbers()) {
        SCOPED_TRACE("level " + std::to_string(level));
        PlayerPrefs::SetInt("HINT_FREEBIE", 1000);
        harness.Execute("level " + std::to_string(level));
        const int bands = static_cast<int>(harness.State()["bands"].size());
        EXPECT_EQ(PlayByHints(), bands);
        ASSERT_EQ(harness.State()["gameState"], "End");
    }
}

TEST_F(HintTest, AHintCostsAFreebieOnlyWhenItFoundALine) {
    harness.Execute("level 3");
    ASSERT_NE(Hint(), nullptr);
    const int freebies = PlayerPrefs::GetInt("HINT_FREEBIE", 3);
    harness.Execute("press HintButton");
    ASSERT_NE(Hint()->Target(), nullptr);
    EXPECT_EQ(PlayerPrefs::GetInt("HINT_FREEBIE", 3), freebies - 1);
    EXPECT_EQ(Hint()->message->text, "Tap the marked band");
    EXPECT_TRUE(Hint()->marker->gameObject()->activeSelf());
    harness.Execute("tapband " + Hint()->Target()->gameObject()->name);
    EXPECT_EQ(Hint()->Target(), nullptr);
    EXPECT_FALSE(Hint()->marker->gameObject()->activeSelf());
    // The player kept to the line: the next hint is its next band, without a search.
    Hint()->searchBudget = 1;
    harness.Execute("wait 1");
    harness.Execute("press HintButton");
    ASSERT_NE(Hint()->Target(), nullptr);
    EXPECT_EQ(PlayerPrefs::GetInt("HINT_FREEBIE", 3), freebies - 2);
    // An undo leaves the line: a search too small for any line answers that none was found, and keeps
    // the freebie.
    harness.Execute("undo");
    harness.Execute("wait 1");
    harness.Execute("press HintButton");
    EXPECT_EQ(Hint()->Target(), nullptr);
    EXPECT_EQ(Hint()->message->text, "No hint found in time");
    EXPECT_EQ(PlayerPrefs::GetInt("HINT_FREEBIE", 3), freebies - 2);
}

TEST_F(HintTest, TheCaptionTellsTheFreebiesLeftThenThePrice) {
    harness.Execute("level 3");
    bool coin = true;
    EXPECT_EQ(Caption(&coin), "3 free");
    EXPECT_FALSE(coin);
    harness.Execute("press HintButton");
    ASSERT_NE(Hint()->Target(), nullptr);
    EXPECT_EQ(Caption(), "2 free");
    // No freebies left: the first coin price, beside a coin.
    PlayerPrefs::SetInt("HINT_FREEBIE", 0);
    harness.Execute("level 3");
    EXPECT_EQ(Caption(&coin), "50");
    EXPECT_TRUE(coin);
}

TEST_F(HintTest, ATapOffTheLineMakesTheNextHintSearchAgain) {
    harness.Execute("level 3");
    harness.Execute("press HintButton");
    ASSERT_NE(Hint()->Target(), nullptr);
    const std::string lit = Hint()->Target()->gameObject()->name;
    // Any other band that can be taken now.
    std::string other;
    const Json state = harness.State();
    for (const Json& band : state["bands"])
        if (band["playable"].get<bool>() && band["name"] != lit) other = band["name"].get<std::string>();
    ASSERT_FALSE(other.empty());
    harness.Execute("tapband " + other);
    harness.Execute("wait 1");
    Hint()->searchBudget = 1;
    harness.Execute("press HintButton");
    EXPECT_EQ(Hint()->Target(), nullptr);
    EXPECT_EQ(Hint()->message->text, "No hint found in time");
}
}  // namespace
