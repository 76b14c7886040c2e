// The level map, reached from the level screen: one cell per catalogue level, coloured by where the player
// stands, brought in and out by the grid generator; visiting it changes no progress.
#include <gtest/gtest.h>

#include <sstream>

#include "dressing/GridGenerator.h"
#include "game/Harness.h"
#include "game/LevelMapCell.h"
#include "levels/GameManager.h"
#include "platform/core/Scene.h"
#include "platform/ui/Text.h"
#include "tests/support/EngineFixture.h"

namespace {
class LevelMapTest : public EngineTest {
  protected:
    // A failed assertion here returns from this helper only; the calling test carries on. Each
    // call makes a new Harness, so what carries over between scripts lives in the engine.
    void Run(const std::string& script) {
        std::istringstream in(script);
        std::ostringstream out;
        ASSERT_EQ(Harness().Run(in, out), 0) << out.str();
    }
};
}  // namespace

TEST_F(LevelMapTest, ShowsEveryLevelWonCurrentOrAheadAndGoesBackWithoutChangingProgress) {
    // Starting level 3 from a cleared store is what makes levels 1 and 2 count as won below.
    Run("store clear\nlevel 3\npress MapButton\nframes 3\n");
    ASSERT_EQ(SceneManager::GetActiveScene()->name, "LevelMap");
    LevelsDataController* catalogue = GameManager::Instance->LevelController(false);
    const size_t levels = catalogue->gameLevels.size();
    ASSERT_TRUE(GridGenerator::Instance);
    size_t shown = 0;
    std::vector<LevelMapCell::Standing> standings(levels);
    for (const Ref<GridElement>& element : GridGenerator::Instance->GridElements()) {
        // The grid may hold more elements than there are levels; the inactive ones are not
        // counted.
        if (!element->gameObject()->activeSelf()) continue;
        auto* cell = dynamic_cast<LevelMapCell*>(element.TryGet());
        ASSERT_NE(cell, nullptr);
        // Levels run up the columns.
        const size_t level =
            static_cast<size_t>(element->id.x) * static_cast<size_t>(GridGenerator::Instance->Height()) +
            static_cast<size_t>(element->id.y);
        ASSERT_LT(level, levels);
        standings[level] = cell->standing;
        ASSERT_TRUE(cell->label);
        EXPECT_EQ(cell->label->text, std::to_string(level + 1));
        ++shown;
    }
    EXPECT_EQ(shown, levels) << "one cell per level";
    EXPECT_EQ(standings[0], LevelMapCell::Standing::Won);
    EXPECT_EQ(standings[1], LevelMapCell::Standing::Won);
    EXPECT_EQ(standings[2], LevelMapCell::Standing::Current);
    EXPECT_EQ(standings[3], LevelMapCell::Standing::Ahead);
    EXPECT_EQ(GameObject::Find("LevelMapProgress")->GetComponent<Text>()->text,
              "Level 3 - 2 of " + std::to_string(levels) + " won");

    // Held across the next script, which only waits; it is not used once the map is left.
    const GridElement& last = *GridGenerator::Instance->GridElements().back();
    EXPECT_EQ(last.transform()->localScale(), Vector3::zero()) << "the last cell has not come in yet";
    Run("wait 2\n");
    EXPECT_NEAR(last.transform()->localScale().x, 0.8f, 1e-3f) << "every cell has come in";

    // Half a second is too short for the cells to leave, so the scene must not have changed yet.
    Run("press LevelMapBack\nwait 0.5\n");
    EXPECT_EQ(SceneManager::GetActiveScene()->name, "LevelMap") << "the cells go out first";
    Run("wait 2\nframes 3\n");
    EXPECT_EQ(SceneManager::GetActiveScene()->name, "Game");
    // Indexes start at 0: 2 is level 3, still current, and 1 is level 2, the last one won.
    EXPECT_EQ(catalogue->LevelIndex(), 2);
    EXPECT_EQ(catalogue->HighestLevelIndex(), 1);
}
