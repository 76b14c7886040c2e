// The in-game Restart and Skip of the shipped game, through the QA harness: Restart reloads the level at
// once before the first move and asks after it; Skip always asks; while a question is open the board takes
// no taps; declining keeps the level as it was; a question still open when the level ends goes away.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "game/Harness.h"
#include "levels/LevelManager.h"
#include "levels/LevelSettings.h"
#include "levels/PlayerStats.h"
#include "platform/render/Camera.h"
#include "platform/services/Kelvo.h"
#include "platform/services/MemorySettingsStore.h"
#include "platform/services/SettingsStore.h"
#include "platform/ui/EventSystem.h"
#include "puzzle/Elastic.h"
#include "puzzle/ElasticCollider.h"
#include "puzzle/PrefabController.h"
#include "tests/support/EngineFixture.h"

namespace {
class LevelQuestionsTest : public EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        PlayerPrefs::Install(std::make_unique<MemorySettingsStore>());
        Kelvo::Reset();
        harness.Execute("seed 5");
        harness.Execute("level 7");
        Started();
    }
    // Analytics event names reported since the last call ("game_started 7", "game_finished won 7", ...).
    std::vector<std::string> Reports() {
        std::vector<std::string> names;
        const Json s = harness.State();
        for (const Json& line : s["analytics"]) {
            std::string name = line["event"];
            if (line.contains("levelComplete")) name += line["levelComplete"].get<bool>() ? " won" : " lost";
            if (line.contains("level")) name += " " + line["level"].get<std::string>();
            names.push_back(name);
        }
        return names;
    }
    void Started() { ASSERT_EQ(Reports(), (std::vector<std::string>{"game_started 7"})); }
    static bool Shown(const std::string& name) {
        GameObject* object = GameObject::Find(name);
        return object && object->activeInHierarchy();
    }
    // A playable band; with `clearOfButtons`, one whose tap point has no button over it (a question's
    // buttons cover much of the board).
    std::string PlayableBand(bool clearOfButtons = false) {
        const Json s = harness.State();
        for (const Json& band : s["bands"]) {
            if (!band["playable"].get<bool>()) continue;
            if (!clearOfButtons || !EventSystem::ButtonAt(TapPoint(band["name"]))) return band["name"];
        }
        return "";
    }
    static Vector2 TapPoint(const std::string& name) {
        for (const Ref<Elastic>& band : PrefabController::Instance->prefabElastics)
            if (band && band->gameObject()->name == name) {
                const Vector3 p =
                    Camera::main()->WorldToScreenPoint(band->colliders.front()->transform()->position());
                return {p.x, p.y};
            }
        return {-1, -1};
    }
    bool OnBoard(const std::string& name) {
        const Json s = harness.State();
        for (const Json& band : s["bands"])
            if (band["name"] == name) return band["onBoard"].get<bool>();
        return false;
    }
    Harness harness;
};

TEST_F(LevelQuestionsTest, RestartReloadsAtOnceBeforeTheFirstMoveAndAsksAfterIt) {
    harness.Execute("press RestartButton");
    EXPECT_FALSE(Shown("RestartQuestion"));
    harness.Execute("frames 2");
    Started();

    const std::string first = PlayableBand();
    harness.Execute("tapband " + first);
    harness.Execute("wait 1");
    ASSERT_FALSE(OnBoard(first));
    harness.Execute("press RestartButton");
    harness.Execute("frames 2");
    ASSERT_TRUE(Shown("RestartQuestion"));
    EXPECT_EQ(harness.State()["gameState"], "Pause");
    EXPECT_TRUE(Reports().empty()) << "nothing reloaded before the answer";

    // The board under the question takes no tap.
    const std::string second = PlayableBand(true);
    ASSERT_FALSE(second.empty());
    harness.Execute("tapband " + second);
    harness.Execute("wait 1");
    EXPECT_TRUE(OnBoard(second));

    // Declined: the level goes on as it was.
    harness.Execute("press RestartQuestionKeepButton");
    harness.Execute("frames 1");
    EXPECT_FALSE(Shown("RestartQuestion"));
    EXPECT_EQ(harness.State()["gameState"], "Play");
    EXPECT_FALSE(OnBoard(first));

    // Confirmed: the same level from its full board, as a retry would start it.
    harness.Execute("press RestartButton");
    harness.Execute("press RestartQuestionConfirmButton");
    harness.Execute("frames 2");
    Started();
    const Json s = harness.State();
    EXPECT_EQ(s["gameState"], "Play");
    EXPECT_EQ(s["shownLevel"], 7);
    EXPECT_FALSE(Shown("RestartQuestion"));
    for (const Json& band : s["bands"]) EXPECT_TRUE(band["onBoard"].get<bool>()) << band.dump();
}

TEST_F(LevelQuestionsTest, SkipAsksFirstAndIsReportedAsASkipNotAWin) {
    harness.Execute("press SkipButton");
    ASSERT_TRUE(Shown("SkipQuestion"));
    EXPECT_EQ(harness.State()["gameState"], "Pause");
    harness.Execute("press SkipQuestionKeepButton");
    harness.Execute("frames 1");
    Json s = harness.State();
    EXPECT_FALSE(Shown("SkipQuestion"));
    EXPECT_EQ(s["gameState"], "Play");
    EXPECT_EQ(s["shownLevel"], 7);
    EXPECT_TRUE(Reports().empty());

    harness.Execute("press SkipButton");
    harness.Execute("press SkipQuestionConfirmButton");
    harness.Execute("frames 1");
    s = harness.State();
    EXPECT_EQ(s["gameState"], "End");
    EXPECT_EQ(s["panels"], Json::array({"win"}));
    EXPECT_EQ(s["shownLevel"], 8);
    EXPECT_EQ(s["levelCurrency"], 0.0) << "no win reward for a skip";
    const Json& finished = s["analytics"].back();
    EXPECT_EQ(finished["levelComplete"], true);
    EXPECT_EQ(finished["properties"], (Json{{"skipped", true}}));
    EXPECT_EQ(PlayerStats::Read().won, 0);
}

TEST_F(LevelQuestionsTest, AQuestionOpenWhenTheLevelEndsGoesAwayAndLeavesTheOutcome) {
    harness.Execute("tapband " + PlayableBand());
    harness.Execute("wait 1");
    harness.Execute("press RestartButton");
    ASSERT_TRUE(Shown("RestartQuestion"));
    // The last match's clear lands while the question is up.
    LevelSettings::Instance->GetLevelManager()->LevelCompleted();
    harness.Execute("frames 2");
    const Json s = harness.State();
    EXPECT_FALSE(Shown("RestartQuestion"));
    EXPECT_EQ(s["gameState"], "End");
    EXPECT_EQ(s["panels"], Json::array({"win"}));
}
}  // namespace
