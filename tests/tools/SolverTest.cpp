// The board model measured from the live game, the solver's verdicts on small code-built boards, and the
// solver over every shipped board: each must be winnable, and its winning order must win the real game.
#include <gtest/gtest.h>

#include <functional>

#include "game/Harness.h"
#include "platform/content/Resources.h"
#include "sim/PuzzleScene.h"
#include "solver/BoardModel.h"
#include "solver/PlayModel.h"
#include "solver/Solver.h"
#include "tests/puzzle/PuzzleFixture.h"
#include "tests/support/CatalogueSample.h"
#include "tools/BoardMetrics.h"

namespace {

// Each test adds its bands first and then calls Start, which completes the level and returns the
// model measured from it. A test that needs a second board calls level.reset() in between, so that
// the earlier bands are not carried over.
class SolverTest : public PuzzleTest {
  protected:
    // A chain: each band lies on the next, so the only order is the listed one.
    void Chain(const std::string& colours) {
        // All bands share one line and differ in height: with nine letters B0 lies at 9 and B8 at
        // 1, so the first letter is on top and is the first that can be taken. Each letter serves
        // as the colour's name.
        for (size_t i = 0; i < colours.size(); ++i) {
            ElasticData* colour = Level().Colour(std::string(1, colours[i]));
            Level().AddBand("B" + std::to_string(i), colour,
                            BoardBuilder::Line({-1, 0}, {1, 0}, static_cast<float>(colours.size() - i)));
        }
    }
    // Capture takes no argument and reads the live level, so it comes last, after the board is
    // built, has run a frame and is in play. Bands and their hidden flags must be set before this
    // call.
    BoardModel Start(int rackSlots) {
        Level().AddRack(rackSlots);
        Level().Build();
        Frames(1);
        Level().Play();
        return BoardModel::Capture();
    }
    std::vector<std::string> Names(const BoardModel& model, const std::vector<int>& order) {
        std::vector<std::string> names;
        for (int b : order) names.push_back(model.bands[b].name);
        return names;
    }
};

// Under runs vertically at x = 0 and crosses Bottom at y = -1 and Top at y = 1, one step of height
// between each. Side lies far from the others, so nothing covers it.
TEST_F(SolverTest, TheModelIsMeasuredFromTheBoard) {
    ElasticData* red = Level().Colour("Red");
    ElasticData* blue = Level().Colour("Blue");
    Level().AddBand("Bottom", red, BoardBuilder::Line({-2, -1}, {2, -1}, 0));
    Level().AddBand("Under", blue, BoardBuilder::Line({0, -2}, {0, 2}, 1));
    Level().AddBand("Top", red, BoardBuilder::Line({-2, 1}, {2, 1}, 2));
    Level().AddBand("Side", blue, BoardBuilder::Line({5, 5}, {6, 5}, 0));
    Level().Band("Side")->isHidden = true;
    BoardModel model = Start(5);

    ASSERT_EQ(model.bands.size(), 4u);
    // Four bands give two entries: colours are listed once each, and bands refer to them by index.
    EXPECT_EQ(model.colours, (std::vector<std::string>{"Red", "Blue"}));
    EXPECT_EQ(model.rackSlots, 5);
    const int bottom = model.BandIndex("Bottom"), under = model.BandIndex("Under"),
              top = model.BandIndex("Top"), side = model.BandIndex("Side");
    // Top is higher than Bottom too, but the two are parallel and never cross, so Under is the one
    // band listed here.
    EXPECT_EQ(model.bands[bottom].coveredBy, std::vector<int>{under});
    EXPECT_EQ(model.bands[under].coveredBy, std::vector<int>{top});
    EXPECT_TRUE(model.bands[top].coveredBy.empty());
    EXPECT_EQ(model.bands[top].covers, std::vector<int>{under});
    EXPECT_TRUE(model.bands[side].hidden);
    EXPECT_EQ(model.BandIndex("Nowhere"), -1);
    // Under is covered by Top only at its upper segment.
    const auto& segments = model.bands[under].segmentCoveredBy;
    // Under is drawn from y = -2 up to y = 2, so index 0 is its lowest segment and index 3 its
    // highest.
    ASSERT_EQ(segments.size(), 4u);
    EXPECT_TRUE(segments[0].empty());
    EXPECT_EQ(segments[3], std::vector<int>{top});
    // A tap over Top's first segment reaches Top; over Side's, only Side.
    ASSERT_EQ(model.bands[side].tapHits.size(), 1u);
    EXPECT_EQ(model.bands[side].tapHits[0].band, side);
    EXPECT_EQ(model.bands[side].tapHits[0].segment, 0);

    PlayModel play(model);
    EXPECT_EQ(play.Pick(top), top);
    EXPECT_TRUE(play.Covered(under));
    // These calls act on one running game, so their order matters: Under is refused while Top
    // covers it, and taking Top makes it playable. The rack checked at the end holds Top alone,
    // which shows that the refused tap added nothing.
    EXPECT_EQ(play.TapBand(under).result, PlayModel::TapResult::Refused);
    EXPECT_EQ(play.TapBand(top).result, PlayModel::TapResult::Taken);
    EXPECT_TRUE(play.Playable(under));
    EXPECT_EQ(play.Rack(), std::vector<int>{top});
}

TEST_F(SolverTest, AChainNeedsRoomForEveryCopyBeforeItsMatch) {
    // R G B R G B R G B: the seventh tap is the first match, so six slots lose and seven win.
    const std::pair<int, Solver::Verdict> cases[] = {
        {6, Solver::Verdict::Unwinnable},
        {7, Solver::Verdict::Winnable},
    };
    // After six taps the rack holds two each of R, G and B. With six slots it is full without a
    // match and the level is lost; with seven, the next R takes the last slot and completes the
    // first three.
    for (auto [slots, verdict] : cases) {
        level.reset();
        Chain("RGBRGBRGB");
        BoardModel model = Start(slots);
        Solver::Result result = Solver::Solve(PlayModel(model));
        EXPECT_EQ(result.verdict, verdict) << slots << " slots";
        // A positive count with no reason means the verdict came from searching, unlike the boards
        // that are rejected before a search.
        EXPECT_GT(result.positions, 0) << slots << " slots";
        EXPECT_TRUE(result.reason.empty()) << result.reason;
        if (verdict == Solver::Verdict::Winnable) {
            // The whole order can be compared because a chain allows no other; a board with free
            // choices could be won in several orders.
            EXPECT_EQ(Names(model, result.order),
                      (std::vector<std::string>{"B0", "B1", "B2", "B3", "B4", "B5", "B6", "B7", "B8"}));
        }
    }
}

TEST_F(SolverTest, MetricsMeasureDepthHiddenShareAndPlayouts) {
    // A chain leaves one move at a time: every play wins, nine layers deep.
    Chain("RGBRGBRGB");
    Level().Band("B4")->isHidden = true;
    BoardModel chain = Start(7);
    BoardMetrics::Options options;
    // The number of playouts does not matter here: with a single possible move at each step, the
    // win share is exactly 1 however many are run.
    BoardMetrics m = BoardMetrics::Measure(PlayModel(chain), options);
    EXPECT_EQ(m.bands, 9);
    EXPECT_EQ(m.layers, 9);
    EXPECT_NEAR(m.hiddenShare, 1.0 / 9, 1e-9);
    EXPECT_EQ(m.verdict, Solver::Verdict::Winnable);
    EXPECT_EQ(m.playoutWinShare, 1.0);
    EXPECT_EQ(m.difficulty, 0.0);

    // Nine free bands of three colours on a rack of three: a play wins only when its second copy pairs
    // the first, both times (a third copy of a pair is always taken): 2/8 x 2/5 = 0.1.
    level.reset();
    // On three slots, two different colours leave one slot, and the next band fills it without a
    // match. So the second band must pair the first: 2 of the 8 left, then 2 of the 5 left after
    // the first match. The final three share a colour and cannot fail.
    const char colours[] = "RGBRGBRGB";
    for (int i = 0; i < 9; ++i)
        Level().AddBand("F" + std::to_string(i), Level().Colour(std::string(1, colours[i])),
                        BoardBuilder::Line({-8.0f + 2.0f * static_cast<float>(i), 0},
                                           {-7.0f + 2.0f * static_cast<float>(i), 0}, 0));
    BoardModel flat = Start(3);
    // With a true share of 0.1, 4000 plays have a standard deviation of about 0.005, so the 0.02
    // allowed below is roughly four deviations.
    options.playouts = 4000;
    m = BoardMetrics::Measure(PlayModel(flat), options);
    EXPECT_EQ(m.layers, 1);
    EXPECT_EQ(m.verdict, Solver::Verdict::Winnable);
    EXPECT_NEAR(m.playoutWinShare, 0.1, 0.02);
    // Difficulty is expected to be the band count times the share of plays lost: 9 x 0.9 = 8.1
    // here, and 9 x 0 = 0 for the chain. The tolerance of the share is scaled by nine in the same
    // way.
    EXPECT_NEAR(m.difficulty, 9 * 0.9, 9 * 0.02);
}

TEST_F(SolverTest, ImpossibleBoardsAreToldWithoutASearch) {
    // The board is built through a function because the level must be reset before each case adds
    // its bands.
    struct Case {
        std::string what;
        std::function<void(BoardBuilder&)> build;
        std::string reason;
    };
    const Case cases[] = {
        {"four reds",
         [](BoardBuilder& b) {
             // The bands lie apart, so nothing is covered and the count is the sole obstacle: 4
             // leaves a remainder of 1 when divided by three.
             for (int i = 0; i < 4; ++i)
                 b.AddBand("R" + std::to_string(i), b.Colour("Red"),
                           BoardBuilder::Line({3.0f * i, 0}, {3.0f * i + 1, 0}, 0));
         },
         "colour Red has 4 bands left, not a multiple of three"},
        {"two bands touching each other",
         [](BoardBuilder& b) {
             // A and B cross at the same height, so each covers the other and neither can go
             // first. C brings the reds to three, which keeps the colour count from being the
             // reason reported.
             b.AddBand("A", b.Colour("Red"), BoardBuilder::Line({-1, 0}, {1, 0}, 0));
             b.AddBand("B", b.Colour("Red"), BoardBuilder::Line({0, -1}, {0, 1}, 0));
             b.AddBand("C", b.Colour("Red"), BoardBuilder::Line({5, 0}, {6, 0}, 0));
         },
         "band A can never be uncovered"},
        {"a band without segments",
         [](BoardBuilder& b) {
             // Again three reds, so the count passes and the empty band is what gets reported.
             b.AddBand("Empty", b.Colour("Red"), {});
             b.AddBand("B", b.Colour("Red"), BoardBuilder::Line({0, 0}, {1, 0}, 0));
             b.AddBand("C", b.Colour("Red"), BoardBuilder::Line({5, 0}, {6, 0}, 0));
         },
         "band Empty has no segment to tap"},
    };
    for (const Case& c : cases) {
        level.reset();
        c.build(Level());
        BoardModel model = Start(7);
        Solver::Result result = Solver::Solve(PlayModel(model));
        EXPECT_EQ(result.verdict, Solver::Verdict::Unwinnable) << c.what;
        EXPECT_EQ(result.reason, c.reason) << c.what;
        // Zero positions shows that the verdict was reached before any search began.
        EXPECT_EQ(result.positions, 0) << c.what;
    }
}

TEST_F(SolverTest, TheSearchGivesUpAtItsLimit) {
    Chain("RGBRGBRGB");
    Solver::Options options;
    // A win takes nine taps, so three positions cannot reach one. The same chain on seven slots is
    // winnable, which is why running out must be reported as undecided and not as unwinnable.
    options.maxPositions = 3;
    BoardModel model = Start(7);
    Solver::Result result = Solver::Solve(PlayModel(model), options);
    EXPECT_EQ(result.verdict, Solver::Verdict::Undecided);
    EXPECT_EQ(result.reason, "gave up after 3 positions");
    EXPECT_TRUE(result.order.empty());
}

TEST_F(SolverTest, TheScriptWaitsAfterEachMatch) {
    Chain("RRRGGG");
    BoardModel model = Start(7);
    PlayModel start(model);
    Solver::Result result = Solver::Solve(start);
    ASSERT_EQ(result.verdict, Solver::Verdict::Winnable);
    // The settle time is rounded up to hundredths: 1.131 becomes 1.14, since 1.13 would end before
    // the match has settled. The last match gets its wait too, so the script ends on a settled
    // board.
    EXPECT_EQ(Solver::Script(start, result.order, 1.131f),
              (std::vector<std::string>{"tapband B0", "tapband B1", "tapband B2", "wait 1.14", "tapband B3",
                                        "tapband B4", "tapband B5", "wait 1.14"}));
}

TEST_F(SolverTest, AnAlreadyDecidedLevelNeedsNoSearch) {
    Chain("RRR");
    BoardModel model = Start(7);
    PlayModel play(model);
    // Taps by index from the top of the chain down; the third red completes the match and empties
    // the board.
    for (int b = 0; b < 3; ++b) play.TapBand(b);
    ASSERT_EQ(play.outcome(), PlayModel::Outcome::Won);
    Solver::Result won = Solver::Solve(play);
    EXPECT_EQ(won.verdict, Solver::Verdict::Winnable);
    EXPECT_TRUE(won.order.empty());

    level.reset();
    Chain("RGB");
    // Two slots are filled by R and G without a match, so the level is lost while the third band
    // is still on the board.
    BoardModel small = Start(2);
    PlayModel lost(small);
    lost.TapBand(0);
    lost.TapBand(1);
    ASSERT_EQ(lost.outcome(), PlayModel::Outcome::Lost);
    EXPECT_EQ(Solver::Solve(lost).reason, "the level is already lost");
}

// Every shipped board: the solver finds a winning order, and playing it through the harness wins.
class ShippedBoardsTest : public PuzzleTest {};

TEST_F(ShippedBoardsTest, TheSolverWinsEveryShippedBoard) {
    const std::vector<std::string> boards = CatalogueSample(Resources::List("Levels"));
    ASSERT_FALSE(boards.empty()) << "no boards in Levels/";
    for (const std::string& path : boards) {
        SCOPED_TRACE(path);
        // A new harness for each board, so no scene or state carries over from the one before.
        Harness harness;
        harness.Execute("seed 3");
        harness.Execute("board " + path);
        BoardModel model = BoardModel::Capture();
        PlayModel start(model);
        Solver::Result result = Solver::Solve(start);
        ASSERT_EQ(result.verdict, Solver::Verdict::Winnable) << result.reason;
        // Winning means clearing the board, so the order must contain as many taps as there are
        // bands.
        ASSERT_EQ(result.order.size(), model.bands.size());
        // The script is made from the same starting position the solver was given, because it has
        // to follow the order from there to know which taps complete a match and need a wait.
        for (const std::string& line :
             Solver::Script(start, result.order, RackSettleSeconds(*ElasticsController::Instance)))
            harness.Execute(line);
        // Read after the last scripted line, so the final match has had its settle time before the
        // outcome is checked.
        Json state = harness.State();
        EXPECT_EQ(state["gameState"], "End");
        for (const Json& band : state["bands"]) EXPECT_FALSE(band["onBoard"].get<bool>()) << band.dump();
    }
}

}  // namespace
