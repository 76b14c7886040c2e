/*
 * Checks how the gate takes the player from a start scene to the game scene: at once when the SDK
 * start-up reports, or by a fallback four seconds after the gate's first frame. The fixture writes
 * the scenes into a temporary content root, and the timed tests call OpenStartScene first, since
 * the delays run from the frame it steps. They then step time to either side of a deadline and
 * compare the marker's instance id to tell a scene left alone from one loaded again.
 */
#include <gtest/gtest.h>

#include "levels/KelvoBootstrap.h"
#include "levels/KelvoLoadChecker.h"
#include "platform/core/Scene.h"
#include "platform/services/Kelvo.h"
#include "tests/levels/LevelsFixture.h"
#include "tests/support/TempContentRoot.h"

namespace {
class GateTest : public LevelsTest {
  protected:
    void SetUp() override {
        LevelsTest::SetUp();
        content = std::make_unique<TempContentRoot>();
        content->Scene("Game", R"({"objects": [{"id": 1, "name": "GameMarker"}]})");
    }
    void TearDown() override {
        content.reset();
        LevelsTest::TearDown();
    }
    // The first scene with the gate and, when initDelay is given, the SDK start-up.
    void OpenStartScene(double initDelay) {
        // A negative delay leaves the start-up component out, so no report comes. Otherwise the
        // text opens with a comma, because it follows the gate in the same component list.
        std::string bootstrap = initDelay < 0 ? ""
                                              : R"(, {"type": "KelvoBootstrap", "initDelaySeconds": )" +
                                                    std::to_string(initDelay) + "}";
        content->Scene(
            "Start", R"({"objects": [{"id": 1, "name": "Gate", "components": [{"type": "KelvoLoadChecker"})" +
                         bootstrap + "]}]}");
        SceneManager::LoadScene("Start");
        Frames(1);
        ASSERT_EQ(Active(), "Start");
    }
    static std::string Active() { return SceneManager::GetActiveScene()->name; }
    // Zero means there is no marker. Loading the scene again creates a new object with a new id,
    // so equal ids mean no reload.
    static int GameMarker() {
        GameObject* marker = GameObject::Find("GameMarker");
        return marker ? marker->GetInstanceID() : 0;
    }
    std::unique_ptr<TempContentRoot> content;
};
}  // namespace

TEST_F(GateTest, AReportAfterOneSecondOpensTheGameAtOnceAndTheFallbackDoesNothing) {
    OpenStartScene(1.0);
    Seconds(0.9);
    EXPECT_EQ(Active(), "Start");
    Seconds(0.2);
    ASSERT_EQ(Active(), "Game");
    EXPECT_TRUE(Kelvo::IsInitialized());
    const int loaded = GameMarker();
    // Past the fallback's 4 seconds: the game scene is already active, so it is not loaded again.
    Seconds(4.0);
    EXPECT_EQ(Active(), "Game");
    EXPECT_EQ(GameMarker(), loaded);
    EXPECT_EQ(log->CountLevel(LogLevel::Error), 0);
}

// A player who goes on from the game to another scene before the fallback's 4 seconds stays there.
TEST_F(GateTest, TheFallbackLeavesAPlayerWhoHasMovedOnFromTheGameWhereTheyAre) {
    content->Write("scenes/build.json", R"(["Start", "Game", "LevelMap"])");
    content->Scene("LevelMap", R"({"objects": [{"id": 1, "name": "MapMarker"}]})");
    OpenStartScene(1.0);
    Seconds(1.1);
    ASSERT_EQ(Active(), "Game");
    SceneManager::LoadScene("LevelMap");
    Frames(1);
    ASSERT_EQ(Active(), "LevelMap");
    Seconds(4.0);
    EXPECT_EQ(Active(), "LevelMap");
}

TEST_F(GateTest, WithoutAReportTheGameOpensFourSecondsAfterTheGatesFirstFrame) {
    OpenStartScene(-1);
    // The two steps check at 3.9 and 4.1 seconds, on either side of the deadline.
    Seconds(3.9);
    EXPECT_EQ(Active(), "Start");
    Seconds(0.2);
    EXPECT_EQ(Active(), "Game");
    const int loaded = GameMarker();
    Seconds(5.0);
    EXPECT_EQ(GameMarker(), loaded);
}

TEST_F(GateTest, TheReportLoadsTheGameWhateverSceneIsActive) {
    KelvoLoadChecker::LoadGame(false, false);
    Frames(1);
    EXPECT_EQ(Active(), "Game");
    const int first = GameMarker();
    // The game scene is already active here, and the direct call still loads it afresh, unlike the
    // fallback.
    KelvoLoadChecker::LoadGame(true, true);
    Frames(1);
    EXPECT_NE(GameMarker(), first);
}
