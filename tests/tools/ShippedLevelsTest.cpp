#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "boardprep/EditorPrefabColorAssign.h"
#include "puzzle/PrefabController.h"
#include "tests/support/CatalogueSample.h"
#include "tests/tools/ToolsFixture.h"
#include "tools/BoardValidator.h"
#include "tools/CatalogueMetrics.h"
#include "tools/DifficultyCurve.h"
#include "tools/WinCurve.h"

namespace {
class ShippedLevelsTest : public ToolsTest {};

// Every shipped board loads through the game's loader, is created in a game scene and is cleared by its
// winning order; the shared templates and assets load too. Under a catalogue stride: the shared content
// and every Nth board, turned as in the whole run.
TEST_F(ShippedLevelsTest, EveryBoardValidates) {
    std::vector<BoardReport> reports;
    if (CatalogueStride() == 1) {
        reports = BoardValidator::ValidateContent();
        ASSERT_GE(reports.size(), 41u);  // the shared content and at least 40 boards
    } else {
        reports.push_back(BoardValidator::ValidateSharedContent());
        const std::vector<std::string> paths = BoardValidator::LevelPaths();
        for (size_t i = 0; i < paths.size(); i += CatalogueStride())
            reports.push_back(BoardValidator::ValidateBoard(paths[i], static_cast<int>(i % 4)));
    }
    for (const BoardReport& report : reports) {
        SCOPED_TRACE(report.path);
        EXPECT_TRUE(report.ok()) << ::testing::PrintToString(report.problems);
    }
}

// The catalogue as measured: every board proven winnable with a rack of seven, two tiny tutorial boards,
// hidden bands from level 8 on, a curve that rises over every block of ten and a breather (an easier board
// right after a harder one) in every block after the first.
TEST_F(ShippedLevelsTest, TheMeasuredCurveRises) {
    BoardMetrics::Options options;
    options.playouts = 200;
    const std::vector<LevelMetrics> levels = CatalogueMetrics::Measure(7, 1, options);
    ASSERT_GE(levels.size(), 100u);
    for (const LevelMetrics& level : levels) {
        SCOPED_TRACE(level.path);
        ASSERT_EQ(level.error, "");
        EXPECT_EQ(level.metrics.verdict, Solver::Verdict::Winnable);
    }
    EXPECT_EQ(levels[0].metrics.bands, 3);
    EXPECT_EQ(levels[1].metrics.bands, 6);
    for (size_t i = 0; i < levels.size(); ++i) {
        const auto* preparation =
            Resources::Load<GameObject>(levels[i].path)->GetComponent<EditorPrefabColorAssign>();
        ASSERT_NE(preparation, nullptr) << levels[i].path;
        EXPECT_EQ(preparation->haveHidden, i >= 7) << "level " << i + 1;
    }

    const std::vector<double> difficulties = CatalogueMetrics::Difficulties(levels);
    EXPECT_EQ(DifficultyCurve::Problems(difficulties), std::vector<std::string>());
    for (size_t start = DifficultyCurve::BlockSize; start + DifficultyCurve::BlockSize <= difficulties.size();
         start += DifficultyCurve::BlockSize) {
        bool breather = false;
        for (size_t i = start; i < start + DifficultyCurve::BlockSize; ++i)
            breather = breather || difficulties[i] < difficulties[i - 1];
        EXPECT_TRUE(breather) << "no easier board after a harder one in levels " << start + 1 << " to "
                              << start + DifficultyCurve::BlockSize;
    }
}

// The model player, going through the catalogue on several seeds with the purse a new player has,
// loses at most a third of any block of ten and never falls steeply from one block to the next. Under a
// catalogue stride one seed is played and only its games are checked to have been made.
TEST_F(ShippedLevelsTest, TheModelPlayersCurveHasNoWalls) {
    std::string error;
    const PlayerEconomy economy = PlayerEconomy::FromContent(error);
    ASSERT_EQ(error, "");
    WinCurve::Options options;
    if (CatalogueStride() > 1) options.seeds.resize(1);
    const std::vector<LevelWins> levels = WinCurve::Measure(7, economy, options);
    ASSERT_GE(levels.size(), 100u);
    std::vector<double> model;
    for (const LevelWins& level : levels) {
        ASSERT_EQ(level.error, "") << level.path;
        model.push_back(level.modelWinShare);
    }
    if (CatalogueStride() > 1) return;
    EXPECT_EQ(WinCurve::Problems(model), std::vector<std::string>())
        << WinCurve::TextPlot(model, std::vector<double>(model.size(), 0.0));
}

// The curve check itself: each whole block must average above the one before; a short last block is not
// judged.
TEST(DifficultyCurveTest, EveryBlockMustRiseAboveThePreviousOne) {
    auto blocks = [](std::initializer_list<double> means, size_t extra = 0) {
        std::vector<double> d;
        for (double mean : means)
            for (size_t i = 0; i < DifficultyCurve::BlockSize; ++i) d.push_back(mean + (i % 2 ? 1.0 : -1.0));
        for (size_t i = 0; i < extra; ++i) d.push_back(0.0);
        return d;
    };
    struct Case {
        std::vector<double> difficulties;
        size_t problems;
    };
    const Case cases[] = {
        {blocks({1, 2, 3}), 0},
        {blocks({1, 2, 3}, 4), 0},
        {blocks({1, 2, 2}), 1},
        {blocks({3, 2, 1}), 2},
        {{}, 0},
    };
    for (const Case& c : cases) EXPECT_EQ(DifficultyCurve::Problems(c.difficulties).size(), c.problems);
    EXPECT_EQ(DifficultyCurve::Problems(blocks({5, 4})).front(),
              "levels 11 to 20 average 4.00, not above 5.00 of levels 1 to 10");
    const std::string svg = DifficultyCurve::Svg(blocks({1, 2}));
    EXPECT_EQ(svg.rfind("<svg", 0), 0u);
    EXPECT_NE(svg.find("<polyline"), std::string::npos);
    EXPECT_NE(svg.find("</svg>"), std::string::npos);
}

}  // namespace
