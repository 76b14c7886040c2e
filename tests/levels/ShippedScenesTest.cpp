// The shipped Start and Game scenes, loaded from the real content: the wiring the level flow relies on.
#include <gtest/gtest.h>

#include "kit/SaveManager.h"
#include "levels/KelvoLoadChecker.h"
#include "levels/ResourcesGameLevelData.h"
#include "platform/Resources.h"
#include "platform/Scene.h"
#include "puzzle/ElasticsController.h"
#include "puzzle/PrefabController.h"
#include "tests/levels/LevelsFixture.h"

TEST_F(LevelsTest, TheShippedScenesStartTheFirstLevelThroughTheGate) {
    SceneManager::LoadScene("Start");
    Frames(2);  // the switch at the end of the first, the first frame of the scene in the second
    ASSERT_EQ(SceneManager::GetActiveScene()->name, "Start");
    ASSERT_TRUE(GameManager::Instance);
    EXPECT_TRUE(Vek::SaveManager::Instance);
    EXPECT_NE(GameManager::Instance->playerId, "NONE");
    EXPECT_TRUE(GameManager::Instance->progressionSettings);
    EXPECT_FALSE(GameManager::Instance->progressionSettings->regionProgressSettings.empty());

    // Every level of both catalogues names a shipped board; the last levels loop.
    for (bool daily : {false, true}) {
        LevelsDataController* levels = GameManager::Instance->LevelController(daily);
        ASSERT_NE(levels, nullptr);
        ASSERT_FALSE(levels->gameLevels.empty());
        EXPECT_GT(levels->restartOnLevel, 0);
        EXPECT_LT(levels->restartOnLevel, static_cast<int>(levels->gameLevels.size()));
        for (const Ref<GameLevelData>& level : levels->gameLevels) {
            auto* resources = dynamic_cast<ResourcesGameLevelData*>(level.TryGet());
            ASSERT_NE(resources, nullptr);
            EXPECT_EQ(resources->gameType, GameType::Normal);
            EXPECT_TRUE(Resources::Exists(resources->ResourcePath())) << resources->ResourcePath();
        }
    }

    Seconds(KelvoLoadChecker::FallbackSeconds + 0.5);
    ASSERT_EQ(SceneManager::GetActiveScene()->name, "Game");
    ASSERT_TRUE(LevelSettings::Instance);
    EXPECT_EQ(LevelSettings::Instance->gameStatus, GameStatus::Play);
    EXPECT_EQ(LevelSettings::Instance->currentLevel,
              GameManager::Instance->normalLevelsController->gameLevels[0]);
    ASSERT_TRUE(PrefabController::Instance);
    EXPECT_FALSE(PrefabController::Instance->prefabElastics.empty());
    ASSERT_TRUE(ElasticsController::Instance);
    EXPECT_EQ(ElasticsController::Instance->links.size(), 7u);
    EXPECT_TRUE(UIManager::Instance);
    EXPECT_TRUE(Shown(UIManager::Instance->inGamePanel));
    EXPECT_EQ(log->CountLevel(LogLevel::Error), 0);
    EXPECT_EQ(log->CountLevel(LogLevel::Warning), 0);
}
