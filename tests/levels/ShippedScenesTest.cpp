// The shipped Start and Game scenes, loaded from the real content: the wiring the level flow relies on.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "device/HapticManager.h"
#include "kit/PersistedKeys.h"
#include "kit/SaveManager.h"
#include "levels/KelvoLoadChecker.h"
#include "levels/ResourcesGameLevelData.h"
#include "platform/content/Resources.h"
#include "platform/core/Scene.h"
#include "platform/render/Camera.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "puzzle/ColourSymbol.h"
#include "puzzle/ContentPaths.h"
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
    // The normal catalogue plays every shipped board once, in level order: the order the level tool
    // measures the difficulty curve in.
    const std::vector<Ref<GameLevelData>>& played = GameManager::Instance->LevelController(false)->gameLevels;
    ASSERT_EQ(played.size(), Resources::List(ContentPaths::LevelsFolder).size());
    for (size_t i = 0; i < played.size(); ++i)
        EXPECT_EQ(dynamic_cast<ResourcesGameLevelData&>(*played[i]).ResourcePath(),
                  std::string(ContentPaths::LevelsFolder) + "/Level" + std::to_string(i + 1));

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

TEST_F(LevelsTest, TheGameScenesSettingsAndExtraNailsWork) {
    // The extra nail already unlocked, and coins for one use after its freebie.
    PlayerPrefs::SetInt(Vek::PersistedKeys::PowerUpUnlocked("EXTRA_NAIL"), 1);
    PlayerPrefs::SetFloat(Vek::PersistedKeys::Currency, 90.0f);
    SceneManager::LoadScene("Start");
    Frames(2);
    Seconds(KelvoLoadChecker::FallbackSeconds + 0.5);
    ASSERT_EQ(SceneManager::GetActiveScene()->name, "Game");
    ASSERT_TRUE(PrefabController::Instance);
    Elastic* band = PrefabController::Instance->prefabElastics.at(0).Get();

    // The settings panel opens from its button; the vibration switch is off by default away from the
    // iPhone, and each press flips its picture and the stored value.
    EXPECT_FALSE(Button::Press("HapticButton"));
    ASSERT_TRUE(Button::Press("SettingsButton"));
    Frames(1);
    HapticManager* haptics = HapticManager::Instance.TryGet();
    ASSERT_NE(haptics, nullptr);
    ASSERT_EQ(haptics->hapticSprites.size(), 2u);
    ASSERT_TRUE(haptics->hapticSprites[0] && haptics->hapticSprites[1]);
    EXPECT_NE(haptics->hapticSprites[0], haptics->hapticSprites[1]);
    Image* icon = haptics->hapticIcon.TryGet();
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon->sprite, haptics->hapticSprites[1]);
    ASSERT_TRUE(Button::Press("HapticButton"));
    EXPECT_TRUE(HapticManager::haptic);
    EXPECT_EQ(icon->sprite, haptics->hapticSprites[0]);
    EXPECT_EQ(PlayerPrefs::GetInt(Vek::PersistedKeys::Haptic, 0), 1);
    ASSERT_TRUE(Button::Press("HapticButton"));
    EXPECT_EQ(icon->sprite, haptics->hapticSprites[1]);

    // Colour-blind symbols: off by default, on with the switch (its state shown and stored), drawn on the
    // board's bands, and still on in the next level.
    auto symbolShown = [](Elastic* b) {
        return b->symbolLabel && b->symbolLabel->gameObject()->activeInHierarchy();
    };
    EXPECT_FALSE(ColourSymbol::shown);
    EXPECT_FALSE(symbolShown(band));
    GameObject* symbolsSwitch = GameObject::Find("ColourSymbolsSwitch");
    ASSERT_NE(symbolsSwitch, nullptr);
    auto stateShown = [&](const char* state) {
        return symbolsSwitch->transform()->Find(state)->gameObject()->activeInHierarchy();
    };
    EXPECT_TRUE(stateShown("Off"));
    ASSERT_TRUE(Button::Press("ColourSymbolsSwitch"));
    Frames(2);
    EXPECT_TRUE(ColourSymbol::shown);
    EXPECT_TRUE(stateShown("On"));
    EXPECT_FALSE(stateShown("Off"));
    EXPECT_EQ(PlayerPrefs::GetInt(Vek::PersistedKeys::Toggle("ColorBlindSymbols"), 0), 1);
    ASSERT_TRUE(symbolShown(band));
    EXPECT_EQ(band->symbolLabel->text, band->data->symbol);
    ASSERT_TRUE(Button::Press("SettingsClose"));
    EXPECT_FALSE(GameObject::Find("SettingsCard"));
    ColourSymbol::shown = false;
    SceneManager::LoadScene("Game");
    Frames(3);
    ASSERT_TRUE(PrefabController::Instance);
    EXPECT_TRUE(ColourSymbol::shown);
    EXPECT_TRUE(symbolShown(PrefabController::Instance->prefabElastics.at(0).Get()));
    ColourSymbol::shown = false;

    // Two uses of the extra nail (the freebie, then 90 coins): nine holder nails in one row on the screen,
    // slot 0 on the left; then it is not affordable.
    ElasticsController* rack = ElasticsController::Instance.TryGet();
    ASSERT_NE(rack, nullptr);
    for (int use = 0; use < 2; ++use) {
        ASSERT_TRUE(Button::Press("ExtraNailButton")) << "use " << use;
        Frames(1);
    }
    EXPECT_FALSE(Button::Press("ExtraNailButton"));
    ASSERT_EQ(rack->links.size(), 9u);
    Camera* camera = Camera::main();
    ASSERT_NE(camera, nullptr);
    float lastX = -1;
    for (size_t i = 0; i < rack->links.size(); ++i) {
        SCOPED_TRACE("slot " + std::to_string(i));
        Vector3 at = camera->WorldToViewportPoint(rack->links[i].nail->transform()->position());
        EXPECT_GT(at.x, lastX + 0.05f);
        EXPECT_GT(at.x, 0.0f);
        EXPECT_LT(at.x, 1.0f);
        EXPECT_NEAR(at.y, camera->WorldToViewportPoint(rack->links[0].nail->transform()->position()).y,
                    1e-4f);
        lastX = at.x;
    }
    EXPECT_EQ(log->CountLevel(LogLevel::Error), 0);
}

// The QA scripts, the solver and the random-play checks hang their copies on the rack template: it must
// be the rack the game scene plays with.
TEST_F(LevelsTest, TheGameScenesRackPlaysLikeTheRackTemplate) {
    const GameObject* shippedTemplate = Resources::Load<GameObject>(ContentPaths::RackTemplate);
    ASSERT_NE(shippedTemplate, nullptr);
    const ElasticsController* copy = shippedTemplate->GetComponentInChildren<ElasticsController>(true);
    ASSERT_NE(copy, nullptr);
    SceneManager::LoadScene("Game");
    Frames(2);
    ASSERT_EQ(SceneManager::GetActiveScene()->name, "Game");
    const ElasticsController* game = ElasticsController::Instance.TryGet();
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(game->nailsSpawned.size(), copy->nailsSpawned.size());
    EXPECT_EQ(game->delayBeforeMatchFeedback, copy->delayBeforeMatchFeedback);
    EXPECT_EQ(game->delayBetweenMatchAnimations, copy->delayBetweenMatchAnimations);
    EXPECT_EQ(game->matchAnimationDuration, copy->matchAnimationDuration);
    EXPECT_EQ(game->delayBeforeAllClearCallback, copy->delayBeforeAllClearCallback);
    EXPECT_EQ(game->spacingBetweenNailsFactor, copy->spacingBetweenNailsFactor);
    EXPECT_EQ(game->maxRowWidth, copy->maxRowWidth);
    EXPECT_EQ(game->fullTrigger, copy->fullTrigger);
    EXPECT_EQ(game->nailPrefab, copy->nailPrefab);
    EXPECT_EQ(game->hangingElasticPrefab, copy->hangingElasticPrefab);
    EXPECT_EQ(game->elasticDatasProvider, copy->elasticDatasProvider);
}

namespace {
// WCAG relative luminance and contrast ratio of two sRGB colours.
double Luminance(Color c) {
    auto linear = [](double v) { return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
    return 0.2126 * linear(c.r) + 0.7152 * linear(c.g) + 0.0722 * linear(c.b);
}
double Contrast(Color x, Color y) {
    const double a = Luminance(x), b = Luminance(y);
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

// Every label on a button (shown or not), with the colour of the nearest picture under it on the button.
void ButtonLabels(GameObject* object, const Image* picture,
                  std::vector<std::pair<Text*, const Image*>>& out) {
    if (const Image* own = object->GetComponent<Image>(); own && (picture || object->GetComponent<Button>()))
        picture = own;
    if (Text* text = object->GetComponent<Text>(); text && picture) out.emplace_back(text, picture);
    for (const auto& child : object->children()) ButtonLabels(child.get(), picture, out);
}
}  // namespace

TEST_F(LevelsTest, EveryButtonLabelOfTheGameSceneReadsAtAContrastOfFourAndAHalf) {
    SceneManager::LoadScene("Game");
    Frames(2);
    ASSERT_EQ(SceneManager::GetActiveScene()->name, "Game");
    std::vector<std::pair<Text*, const Image*>> labels;
    for (GameObject* root : SceneManager::GetActiveScene()->GetRootGameObjects())
        ButtonLabels(root, nullptr, labels);
    ASSERT_GE(labels.size(), 10u);
    for (const auto& [text, picture] : labels)
        EXPECT_GE(Contrast(text->color, picture->color), 4.5)
            << text->gameObject()->name << " \"" << text->text << "\" on " << picture->gameObject()->name;
}
