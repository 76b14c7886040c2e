/*
 * Checks the colour assignment's helper steps one at a time by calling them directly on the
 * component from Prep(), without running Create(), so no creation step interferes. Results and log
 * lines are checked together, which is why the looping tests clear the log before each row.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "tests/boardprep/BoardPrepFixture.h"

namespace {

// The authoring-time colour assignment over colours "C0".."C4".
class ColorAssignmentToolsTest : public BoardPrepTest {
  protected:
    // Five colours in a known order, since the tracker test expects names by their place in this
    // list.
    void SetUp() override {
        BoardPrepTest::SetUp();
        for (int i = 0; i < 5; ++i) Prep().allColorDatas.push_back(Level().Colour("C" + std::to_string(i)));
    }
    static std::vector<int32_t> Amounts(const std::vector<ElasticColorDataAssignedTracker>& trackers) {
        std::vector<int32_t> out;
        for (const auto& t : trackers) out.push_back(t.amountAssigned);
        return out;
    }
};

TEST_F(ColorAssignmentToolsTest, TrackersTakeConsecutiveColoursForThreeBandsEach) {
    struct Case {
        int32_t start, colours, bands;
        std::vector<std::string> expected;
    };
    // One tracker stands for three bands: 9 bands need 9 / 3 = 3, so the four colours asked for
    // shrink to three, while 30 bands could fill ten but the two asked for stay two. Start 7 with
    // five colours gives C0, not C2, so it is reset rather than wrapped by remainder.
    const Case cases[] = {
        {0, 4, 9, {"C0", "C1", "C2"}},         // lowered to three colours
        {3, 4, 12, {"C3", "C4", "C0", "C1"}},  // wraps to the start
        {0, 4, 10, {}},                        // not a multiple of three
        {0, 4, 0, {}},
        {4, 2, 30, {"C4", "C0"}},  // more bands than needed: the count stays
        {7, 1, 3, {"C0"}},         // a start past the end begins at the first colour
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.start << ", " << c.colours << ", " << c.bands);
        log->entries.clear();
        std::vector<ElasticColorDataAssignedTracker> trackers =
            Prep().GetTrackersData(c.start, c.colours, c.bands);
        std::vector<std::string> names;
        for (const auto& t : trackers) {
            names.push_back(t.data->name);
            EXPECT_EQ(t.amountAssigned, 0);
            EXPECT_EQ(
                Sent("EDITORPREFABCOLORASSIGN", "Added " + ToString(t.data.Get()) + " to a new tracker."), 1);
        }
        EXPECT_EQ(names, c.expected);
        // One Info line per tracker and no other, so lowering or refusing the count adds none at
        // that level.
        EXPECT_EQ(static_cast<size_t>(log->CountLevel(LogLevel::Info)), c.expected.size());
    }
    // No colours to take from: no trackers, nothing thrown.
    Prep().allColorDatas.clear();
    EXPECT_TRUE(Prep().GetTrackersData(0, 1, 3).empty());
}

TEST_F(ColorAssignmentToolsTest, TheLeastUsedTrackerComesFirstInListOrder) {
    struct Case {
        std::vector<int32_t> assigned;
        int expected;  // -1: none
    };
    // A tracker is full at three: {2, 3, 2} gives the first of the two at 2, and {3, 4, 3} gives
    // none.
    const Case cases[] = {
        {{1, 0, 0}, 1}, {{2, 1, 2}, 1}, {{2, 3, 2}, 0}, {{0}, 0}, {{3, 4, 3}, -1}, {{}, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.assigned));
        log->entries.clear();
        std::vector<ElasticColorDataAssignedTracker> trackers(c.assigned.size());
        for (size_t i = 0; i < trackers.size(); ++i) trackers[i].amountAssigned = c.assigned[i];
        ElasticColorDataAssignedTracker* picked = Prep().GetRandomAvailableColor(trackers);
        // Compares addresses, so the result must be the list's own tracker and not a copy.
        EXPECT_EQ(picked, c.expected < 0 ? nullptr : &trackers[static_cast<size_t>(c.expected)]);
        EXPECT_EQ(Sent("EDITORPREFABCOLORASSIGN", "All trackers were full. Returning null"),
                  c.expected < 0 ? 1 : 0);
    }
}

TEST_F(ColorAssignmentToolsTest, TheDeepestUnassignedBandComesFromTheLastEntry) {
    ElasticData* red = Level().Colour("Red");
    Ref<Elastic> a = Level().AddBand("A", red, {});
    Ref<Elastic> b = Level().AddBand("B", red, {});
    Ref<Elastic> c = Level().AddBand("C", red, {});
    Prep().datas = {{2, {b, c}}, {0, {a}}};
    // SortByAmount is a three-way comparison while std::sort needs a strict less-than, hence the
    // test against 0. Amount 2 ends up last.
    std::sort(Prep().datas.begin(), Prep().datas.end(),
              [](const auto& x, const auto& y) { return EditorPrefabColorAssign::SortByAmount(x, y) < 0; });
    ASSERT_EQ(Prep().datas.front().amount, 0);

    struct Step {
        std::vector<Ref<Elastic>> assigned;
        Elastic* expected;
    };
    // The last entry {b, c} is used up in list order before the search moves back to {a}. The
    // order of the assigned list does not matter, as {c, b} shows.
    const Step steps[] = {{{}, b.Get()}, {{b}, c.Get()}, {{c, b}, a.Get()}, {{a, b, c}, nullptr}};
    for (const Step& s : steps) {
        log->entries.clear();
        EXPECT_EQ(Prep().GetDeepestElastic(s.assigned), s.expected);
        EXPECT_EQ(Sent("EDITORPREFABCOLORASSIGN", "Failed to get DeepestElastic"), s.expected ? 0 : 1);
    }
    Prep().datas.clear();
    EXPECT_EQ(Prep().GetDeepestElastic({}), nullptr);
}

TEST_F(ColorAssignmentToolsTest, DifficultyAndOrderingHelpers) {
    // Difficulties 0 to 2 give one more than their value, while 7 and -1 give 0.
    const std::pair<int, int32_t> targets[] = {{0, 1}, {1, 2}, {2, 3}, {7, 0}, {-1, 0}};
    for (auto [difficulty, expected] : targets) {
        Prep().difficulty = static_cast<LevelDifficulty>(difficulty);
        EXPECT_EQ(Prep().GetTargetIndexesDependingOnDifficulty(), expected) << difficulty;
    }
    ElasticsBlockingData one{1, {}}, two{2, {}}, otherTwo{2, {}};
    EXPECT_LT(EditorPrefabColorAssign::SortByAmount(one, two), 0);
    EXPECT_EQ(EditorPrefabColorAssign::SortByAmount(two, otherTwo), 0);
    EXPECT_GT(EditorPrefabColorAssign::SortByAmount(two, one), 0);
}

}  // namespace
