/*
 * Checks how stored completion counts turn a board. Rotate() reads the count kept under BEATEN_
 * plus the board's name and turns the child by 90 degrees for each completion, while a later End
 * state raises the count for the next board of that name. A board therefore has to be made,
 * rotated and given one frame before state changes can count.
 */
#include <gtest/gtest.h>

#include "tests/boardprep/BoardPrepFixture.h"

namespace {

// A rotator on its own board object, turning a child; the scene's state holder drives completions.
class RotationTest : public BoardPrepTest {
  protected:
    void SetUp() override {
        BoardPrepTest::SetUp();
        state = Make("State")->AddComponent<GameStateProvider>();
    }
    PrefabLevelRotator* Board(const std::string& name) {
        GameObject* board = Make(name);
        GameObject* turned = GameObject::Create("Turned", board->transform());
        PrefabLevelRotator* rotator = board->AddComponent<PrefabLevelRotator>();
        rotator->rotatingTransform = turned->transform();
        return rotator;
    }
    // Degrees about z that the turned part shows, in [0, 360).
    static float Turn(const PrefabLevelRotator* rotator) {
        // Rounding can leave an unturned part a hair below zero, which reads as almost 360; taking
        // it as 0 lets it compare near 0.
        float z = rotator->rotatingTransform->eulerAngles().z;
        return z > 359.99f ? 0.0f : z;
    }

    GameStateProvider* state = nullptr;
};

TEST_F(RotationTest, EachCompletionTurnsTheNextCreationAQuarterFurther) {
    struct Case {
        const char* name;
        bool stored;
        int storedValue;
        std::vector<GameState> states;
        float turn;
        int after;
    };
    // A count of 5 turns by 450 degrees, which shows as 90, and the next completion puts it back
    // to 0, not to 6 % 4 = 2.
    const Case cases[] = {
        {"first play, completed", false, 0, {GameState::Play, GameState::End}, 0, 1},
        {"third completion", true, 2, {GameState::End}, 180, 3},
        {"fourth completion starts over", true, 3, {GameState::End}, 270, 0},
        {"failing does not count", true, 1, {GameState::Play, GameState::Fail, GameState::Start}, 90, 1},
        {"each End counts", true, 0, {GameState::End, GameState::End}, 0, 2},
        {"an out-of-range value", true, 5, {GameState::End}, 90, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PlayerPrefs::DeleteAll();
        if (c.stored) PlayerPrefs::SetInt("BEATEN_Level", c.storedValue);
        PrefabLevelRotator* rotator = Board("Level");
        rotator->Rotate();
        EXPECT_EQ(rotator->prefabName, "Level");
        EXPECT_NEAR(Turn(rotator), c.turn, 1e-3f);
        Frames(1);  // listens from its first frame
        for (GameState s : c.states) state->ChangeGameState(s);
        EXPECT_EQ(PlayerPrefs::HasKey("BEATEN_Level"), c.stored || c.after != 0);
        EXPECT_EQ(PlayerPrefs::GetInt("BEATEN_Level"), c.after);
        // The board on screen stays as it was.
        EXPECT_NEAR(Turn(rotator), c.turn, 1e-3f);
        // A board left alive would still be listening and count the next case's End under the same
        // key.
        DestroyImmediate(rotator->gameObject());
    }
}

TEST_F(RotationTest, CountsCycleOverRecreationsAndStayPerBoard) {
    const float turns[] = {0, 90, 180, 270, 0, 90};
    for (float expected : turns) {
        PrefabLevelRotator* first = Board("First");
        PrefabLevelRotator* second = Board("Second");
        first->Rotate();
        second->Rotate();
        EXPECT_NEAR(Turn(first), expected, 1e-3f);
        EXPECT_NEAR(Turn(second), 0.0f, 1e-3f);
        Frames(1);
        // Called directly because a state change would reach both boards. Six completions run 1,
        // 2, 3, 0, 1, 2, and the last is the value checked at the end.
        first->IncreaseTimesBeaten(GameState::End);  // only the first board is completed
        DestroyImmediate(first->gameObject());
        DestroyImmediate(second->gameObject());
    }
    EXPECT_EQ(PlayerPrefs::GetInt("BEATEN_First"), 2);
    // Rotate() alone stores nothing.
    EXPECT_FALSE(PlayerPrefs::HasKey("BEATEN_Second"));
}

}  // namespace
