// The puzzle's harness commands in process: a shipped board created with `board`, taps through real
// picking, undo, the solver playing on from a position, the state fields, and the lines that cannot be
// carried out.
#include <gtest/gtest.h>

#include "solver/BoardModel.h"
#include "solver/PlayModel.h"
#include "tests/harness/HarnessCommandsFixture.h"

namespace {

// Drives the harness line by line and checks the outcome from three sides: the error text that Run
// returns, the JSON from harness.State(), and the solver's BoardModel and PlayModel captured from
// the live board. The models choose which band to tap, so those tests hard-code no band names. A
// state holds just the events since the previous State() call, so reading it between steps lets a
// test compare the whole event list of one step.
class PuzzleCommandsTest : public HarnessCommandsTest {
  protected:
    // The pointer leads into the state passed in, so that state must outlive it. An unknown name
    // gives nullptr, which callers here don't check because their names come from the captured
    // board.
    const Json* BandIn(const Json& state, const std::string& name) {
        for (const Json& band : state["bands"])
            if (band["name"] == name) return &band;
        return nullptr;
    }
};

TEST_F(PuzzleCommandsTest, ABoardIsCreatedWithTheRackAskedFor) {
    ASSERT_EQ(Run("seed 2\nboard Levels/Level5\n"), "");
    Json state = harness.State();
    EXPECT_EQ(state["gameState"], "Play");
    ASSERT_EQ(state["rack"].size(), 7u);
    // Comparing the whole object also fails on an extra key. The outer parentheses keep the macro
    // from splitting the argument at the commas inside the braces.
    for (const Json& slot : state["rack"]) EXPECT_EQ(slot, (Json{{"color", nullptr}, {"clearing", false}}));
    ASSERT_EQ(state["bands"].size(), 12u);
    int playable = 0;
    for (const Json& band : state["bands"]) {
        EXPECT_TRUE(band["onBoard"].get<bool>());
        EXPECT_TRUE(band["color"].is_string());
        EXPECT_TRUE(band["hidden"].is_boolean());
        playable += band["playable"].get<bool>() ? 1 : 0;
    }
    // With both bounds, a flag stuck at true (12) or at false (0) fails.
    EXPECT_GT(playable, 0);
    EXPECT_LT(playable, 12);
    EXPECT_TRUE(state["events"].empty());

    // Shorter and longer racks; a second board replaces the first.
    for (int slots : {3, 9}) {
        ASSERT_EQ(Run("board Levels/Level5 " + std::to_string(slots) + "\n"), "");
        EXPECT_EQ(harness.State()["rack"].size(), static_cast<size_t>(slots));
    }
}

TEST_F(PuzzleCommandsTest, TapsUndoAndRefusalsShowInTheState) {
    ASSERT_EQ(Run("seed 2\nboard Levels/Level12\n"), "");
    // Capture reads the board in play, so it has to follow the board command. Band indexes are
    // shared by model and play.
    BoardModel model = BoardModel::Capture();
    PlayModel play(model);
    int free = -1, covered = -1;
    for (int b = 0; b < static_cast<int>(model.bands.size()); ++b) {
        // A tap goes through real picking, so a band whose pick lands on another band is passed
        // over; tapping it would test the wrong one.
        if (play.Pick(b) != b) continue;
        if (play.Playable(b) && free < 0) free = b;
        if (play.Covered(b) && covered < 0) covered = b;
    }
    ASSERT_GE(free, 0);
    ASSERT_GE(covered, 0);
    const std::string name = model.bands[free].name;

    // A tap on a covered band is refused without being an error: Run still returns "", and the
    // refusal shows only in the unchanged state.
    ASSERT_EQ(Run("tapband " + model.bands[covered].name + "\n"), "");
    Json state = harness.State();
    EXPECT_TRUE(state["events"].empty());
    EXPECT_TRUE(state["rack"][0]["color"].is_null());

    ASSERT_EQ(Run("wait 0.5\ntapband " + name + "\n"), "");
    state = harness.State();
    EXPECT_EQ(state["events"], (Json::array({{{"event", "OnElasticSelected"}, {"band", name}}})));
    // The model stores a band's colour as an index into its colours, while the state prints the
    // name.
    EXPECT_EQ(state["rack"][0]["color"], model.colours[model.bands[free].colour]);
    EXPECT_FALSE((*BandIn(state, name))["onBoard"].get<bool>());
    EXPECT_FALSE((*BandIn(state, name))["playable"].get<bool>());

    ASSERT_EQ(Run("undo\n"), "");
    state = harness.State();
    // The selection is absent here because the State() call before the undo already took it.
    EXPECT_EQ(state["events"], (Json::array({{{"event", "OnElasticUndo"}, {"band", name}}})));
    EXPECT_TRUE(state["rack"][0]["color"].is_null());
    EXPECT_TRUE((*BandIn(state, name))["onBoard"].get<bool>());
    // Nothing left to undo: nothing happens.
    ASSERT_EQ(Run("undo\n"), "");
    EXPECT_TRUE(harness.State()["events"].empty());
}

TEST_F(PuzzleCommandsTest, SolvePlaysOnFromThePositionToAWin) {
    ASSERT_EQ(Run("seed 4\nboard Levels/Level8\n"), "");
    BoardModel model = BoardModel::Capture();
    PlayModel play(model);
    int first = -1;
    for (int b = 0; b < static_cast<int>(model.bands.size()) && first < 0; ++b)
        if (play.Playable(b) && play.Pick(b) == b) first = b;
    ASSERT_GE(first, 0);
    // One move is made first, so the solver has to start from a position with a copy already on
    // the rack.
    ASSERT_EQ(Run("tapband " + model.bands[first].name + "\nsolve\n"), "");
    Json state = harness.State();
    EXPECT_EQ(state["gameState"], "End");
    for (const Json& band : state["bands"]) EXPECT_FALSE(band["onBoard"].get<bool>());
    // The list also holds the events of the taps before it, so only the last entry is compared.
    EXPECT_EQ(state["events"].back(), (Json{{"event", "OnAllElasticsCleared"}}));
    // Over: solving again does nothing.
    ASSERT_EQ(Run("solve\n"), "");
    EXPECT_TRUE(harness.State()["events"].empty());
}

TEST_F(PuzzleCommandsTest, LinesThatCannotBeCarriedOut) {
    // In cases of several lines the earlier ones must succeed, or their error would be returned
    // instead of the expected one.
    const std::pair<const char*, const char*> cases[] = {
        {"tapband Elastic1\n", "no board is being played (use: board Levels/NAME)"},
        {"solve\n", "no board is being played (use: board Levels/NAME)"},
        {"board\n", "usage: board Levels/NAME [SLOTS]"},
        {"board Levels/Nowhere\n", "no board template at Levels/Nowhere"},
        {"board ../Levels/Level1\n", "no board template at ../Levels/Level1"},
        {"board Colors/Red\n", "no board template at Colors/Red"},
        {"board Templates/Rack\n", "Templates/Rack is not a board (it has no board controller)"},
        {"board Levels/Level1 0\n", "0 is outside 1 to 16 (usage: board Levels/NAME [SLOTS])"},
        {"board Levels/Level1 many\n", "not a whole number: many (usage: board Levels/NAME [SLOTS])"},
        {"board Levels/Level1\ntapband Nobody\n", "no band named Nobody"},
        {"board Levels/Level1\ntapband\n", "usage: tapband NAME"},
        {"board Levels/Level1\nundo now\n", "usage: undo"},
        {"board Levels/Level1\nsolve quickly\n", "usage: solve"},
        // A rack of one slot: the first placement fills it.
        {"seed 1\nboard Levels/Level20 1\nsolve\n",
         "the level cannot be won from here: every order loses (1 position searched)"},
    };
    for (auto [lines, error] : cases) {
        // A new scene for each case keeps a board built by one from reaching the next; the harness
        // object itself is shared by them all.
        Engine::Reset();
        SceneManager::CreateScene("Test");
        EXPECT_EQ(Run(lines), error) << lines;
    }
}

}  // namespace
