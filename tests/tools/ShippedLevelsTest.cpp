#include <gtest/gtest.h>

#include <numeric>

#include "boardprep/EditorPrefabColorAssign.h"
#include "puzzle/PrefabController.h"
#include "tests/tools/ToolsFixture.h"
#include "tools/BoardValidator.h"

namespace {
class ShippedLevelsTest : public ToolsTest {};

// Every shipped board loads through the game's loader, is created in a game scene and is cleared by its
// winning order; the shared templates and assets load too.
TEST_F(ShippedLevelsTest, EveryBoardValidates) {
    const std::vector<BoardReport> reports = BoardValidator::ValidateContent();
    ASSERT_GE(reports.size(), 41u);  // the shared content and at least 40 boards
    for (const BoardReport& report : reports) {
        SCOPED_TRACE(report.path);
        EXPECT_TRUE(report.ok()) << ::testing::PrintToString(report.problems);
    }
}

TEST_F(ShippedLevelsTest, DifficultyRises) {
    struct Level {
        int bands;
        bool hidden;
    };
    std::vector<Level> levels;
    for (const std::string& path : BoardValidator::LevelPaths()) {
        const GameObject* board = Resources::Load<GameObject>(path);
        ASSERT_NE(board, nullptr) << path;
        const auto* controller = board->GetComponent<PrefabController>();
        const auto* preparation = board->GetComponent<EditorPrefabColorAssign>();
        ASSERT_TRUE(controller && preparation) << path;
        levels.push_back({static_cast<int>(controller->prefabElastics.size()), preparation->haveHidden});
    }
    ASSERT_GE(levels.size(), 40u);

    // Two tiny tutorial boards, then every run of five levels larger on average than the one before.
    EXPECT_EQ(levels[0].bands, 3);
    EXPECT_EQ(levels[1].bands, 6);
    double previous = 0;
    for (size_t start = 0; start + 5 <= levels.size(); start += 5) {
        const double mean = std::accumulate(levels.begin() + start, levels.begin() + start + 5, 0.0,
                                            [](double sum, const Level& l) { return sum + l.bands; }) /
                            5.0;
        EXPECT_GT(mean, previous) << "levels " << start + 1 << " to " << start + 5;
        previous = mean;
    }
    int largest = 0;
    for (size_t i = levels.size() - 5; i < levels.size(); ++i) largest = std::max(largest, levels[i].bands);
    EXPECT_EQ(largest, 60);

    // Hidden bands arrive at level 8 and stay.
    for (size_t i = 0; i < levels.size(); ++i) EXPECT_EQ(levels[i].hidden, i >= 7) << "level " << i + 1;
}
}  // namespace
