#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "device/HapticManager.h"
#include "economy/BackgroundManager.h"
#include "economy/BackgroundsList.h"
#include "platform/services/HapticsService.h"
#include "tests/economy/EconomyTestSupport.h"

namespace {

class BackgroundsTest : public EconomyTest {
  protected:
    void SetUp() override {
        EconomyTest::SetUp();
        auto recording = std::make_unique<RecordingHaptics>();
        haptics = recording.get();
        previousHaptics = HapticsService::Install(std::move(recording));
        HapticManager::haptic = true;
    }
    void TearDown() override {
        HapticManager::haptic = false;
        HapticsService::Install(std::move(previousHaptics));
        EconomyTest::TearDown();
    }

    // A list of `count` skins with distinct materials, pictures and icons; skin i costs 100 × (i + 1).
    void MakeList(int count) {
        list = std::make_unique<BackgroundsList>();
        for (int i = 0; i < count; ++i) {
            auto skin = std::make_unique<Background>();
            skin->material = materials.emplace_back(std::make_unique<Material>()).get();
            skin->texture = sprites.emplace_back(std::make_unique<Sprite>()).get();
            skin->icon = sprites.emplace_back(std::make_unique<Sprite>()).get();
            skin->color = Color{0.1f * static_cast<float>(i), 0.5f, 0.5f, 1.0f};
            skin->price = 100 * (i + 1);
            list->backgrounds.push_back({skin.get(), 5, 0});
            skins.push_back(std::move(skin));
        }
    }

    // A manager over the list with 3 steps per skin, with or without the progress view; first frame run.
    BackgroundManager* MakeManager(bool withView) {
        GameObject* go = Make("Backgrounds");
        manager = go->AddComponent<BackgroundManager>();
        manager->bgList = list.get();
        manager->levelsToUnlockBackground = 3;
        manager->hasUnlockUI = withView;
        manager->background = Make("Backdrop")->AddComponent<MeshRenderer>();
        manager->backgroundUI = Make("Picture")->AddComponent<Image>();
        manager->image = Make("Icon")->AddComponent<Image>();
        manager->imageFill = Make("IconFill")->AddComponent<Image>();
        manager->imagePop = Make("IconPop")->AddComponent<Image>();
        manager->percentageBox = Make("Percent")->AddComponent<Text>();
        manager->hasPrice = true;
        manager->priceText = Make("Price")->AddComponent<Text>();
        unlockAnim = go->AddComponent<Animator>();
        unlockAnim->runtimeAnimatorController = Controller({}, {"Unlocked"});
        manager->themeUnlockAnim = unlockAnim;
        Frames(1);
        return manager;
    }

    int SuccessHaptics() const {
        int n = 0;
        for (const auto& p : haptics->played)
            n += p.kind == RecordingHaptics::Kind::Preset && p.preset == HapticPreset::Success;
        return n;
    }

    RecordingHaptics* haptics = nullptr;
    std::unique_ptr<HapticsService> previousHaptics;
    std::unique_ptr<BackgroundsList> list;
    std::vector<std::unique_ptr<Background>> skins;
    std::vector<std::unique_ptr<Material>> materials;
    std::vector<std::unique_ptr<Sprite>> sprites;
    BackgroundManager* manager = nullptr;
    Animator* unlockAnim = nullptr;
};

TEST_F(BackgroundsTest, TheSceneWearsTheStoredSkinAndTheViewShowsTheNextOne) {
    MakeList(3);
    PlayerPrefs::SetInt("CURRENT_BACKGROUND", 1);
    PlayerPrefs::SetInt("UNLOCK_STATUS", 2);
    MakeManager(true);
    EXPECT_EQ(manager->background->sharedMaterial, skins[1]->material);
    EXPECT_EQ(manager->backgroundUI->sprite, skins[1]->texture);
    EXPECT_EQ(manager->NextBackground(), skins[2].get());
    EXPECT_EQ(manager->imageFill->sprite, skins[2]->icon);
    EXPECT_EQ(manager->imagePop->color, skins[2]->color);
    EXPECT_EQ(manager->percentageBox->text, "66% completed");
    EXPECT_EQ(manager->priceText->text, "300");
}

TEST_F(BackgroundsTest, ThreeStepsFillTheIconThenUnlockTheNextSkin) {
    MakeList(3);
    MakeManager(true);
    EXPECT_EQ(manager->percentageBox->text, "0% completed");
    manager->UpdateBackgroundStatus(0.5f);
    Seconds(0.4);
    EXPECT_EQ(PlayerPrefs::GetInt("UNLOCK_STATUS"), 0) << "the step waits for its pause";
    Seconds(2.5);
    EXPECT_EQ(manager->percentageBox->text, "33% completed");
    manager->UpdateBackgroundStatus(0.0f);
    Seconds(2.5);
    EXPECT_EQ(manager->percentageBox->text, "66% completed");

    manager->UpdateBackgroundStatus(0.0f);
    Seconds(0.5);
    EXPECT_EQ(PlayerPrefs::GetInt("UNLOCK_STATUS"), 3);
    EXPECT_EQ(SuccessHaptics(), 0) << "the unlock waits for the fill";
    EXPECT_FALSE(unlockAnim->GetBool("Unlocked"));
    Seconds(2.0);
    EXPECT_EQ(manager->percentageBox->text, "100% completed");
    EXPECT_EQ(SuccessHaptics(), 1);
    EXPECT_TRUE(unlockAnim->GetBool("Unlocked"));
    EXPECT_EQ(PlayerPrefs::GetInt("CURRENT_BACKGROUND"), 1);
    EXPECT_EQ(PlayerPrefs::GetInt("UNLOCK_STATUS"), 0);
    EXPECT_EQ(manager->background->sharedMaterial, skins[0]->material)
        << "the new skin is worn from the next scene";
}

TEST_F(BackgroundsTest, WithoutTheViewStepsCountAtOnceAndTheLastSkinWrapsToTheFirst) {
    MakeList(3);
    PlayerPrefs::SetInt("CURRENT_BACKGROUND", 2);
    MakeManager(false);
    EXPECT_EQ(manager->NextBackground(), skins[0].get());
    manager->UpdateBackgroundStatus(5.0f);
    EXPECT_EQ(PlayerPrefs::GetInt("UNLOCK_STATUS"), 1) << "the pause is not used";
    manager->UpdateBackgroundStatus(5.0f);
    manager->UpdateBackgroundStatus(5.0f);
    EXPECT_EQ(PlayerPrefs::GetInt("CURRENT_BACKGROUND"), 0);
    EXPECT_EQ(PlayerPrefs::GetInt("UNLOCK_STATUS"), 0);
    EXPECT_EQ(SuccessHaptics(), 1);
}

TEST_F(BackgroundsTest, BuyingTheNextSkinUnlocksItInOneStep) {
    MakeList(3);
    MakeManager(false);
    manager->BuyNextBackground();
    EXPECT_EQ(PlayerPrefs::GetInt("CURRENT_BACKGROUND"), 1);
    EXPECT_EQ(PlayerPrefs::GetInt("UNLOCK_STATUS"), 0);
    EXPECT_EQ(manager->unlockStatus, 0);
}

// A skin bought on the win panel while the win's own step is still on its way: the purchase unlocks one
// skin, as it does alone, and the step counts as one step, whichever comes first.
struct OverlapCase {
    const char* name;
    int storedSteps;
    double buyAfter;  // seconds after the won step began (its pause is 0.5 s, its fill 1 s)
    int skinAfter;
    int stepsAfter;
};
void PrintTo(const OverlapCase& c, std::ostream* os) {
    *os << c.name;
}

class BackgroundsOverlapTest : public BackgroundsTest, public ::testing::WithParamInterface<OverlapCase> {};

TEST_P(BackgroundsOverlapTest, ASkinBoughtWhileAWonStepFillsUnlocksOneSkinAndTheStepStillCounts) {
    const OverlapCase& c = GetParam();
    MakeList(3);
    PlayerPrefs::SetInt("UNLOCK_STATUS", c.storedSteps);
    MakeManager(true);
    manager->UpdateBackgroundStatus(0.5f);
    Seconds(c.buyAfter);
    manager->BuyNextBackground();
    Seconds(4.0);
    EXPECT_EQ(PlayerPrefs::GetInt("CURRENT_BACKGROUND"), c.skinAfter);
    EXPECT_EQ(PlayerPrefs::GetInt("UNLOCK_STATUS"), c.stepsAfter);
    EXPECT_EQ(SuccessHaptics(), c.skinAfter);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BackgroundsOverlapTest,
    ::testing::Values(OverlapCase{"BoughtInTheStepsPause", 0, 0.2, 1, 1},
                      OverlapCase{"BoughtWhileTheStepUnlocksASkin", 2, 0.8, 2, 0},
                      OverlapCase{"BoughtWhileTheStepFillsShortOfAnUnlock", 1, 0.8, 1, 0}),
    [](const ::testing::TestParamInfo<OverlapCase>& p) { return std::string(p.param.name); });

TEST_F(BackgroundsTest, AStoredSkinBeyondTheListFallsBackToTheFirstOnce) {
    MakeList(2);
    PlayerPrefs::SetInt("CURRENT_BACKGROUND", 5);
    MakeManager(true);
    EXPECT_EQ(manager->bgIndex, 0);
    EXPECT_EQ(manager->background->sharedMaterial, skins[0]->material);
    EXPECT_EQ(PlayerPrefs::GetInt("CURRENT_BACKGROUND", -1), 0);
    EXPECT_EQ(log->CountLevel(LogLevel::Warning), 1);
}

TEST_F(BackgroundsTest, FewerThanOneStepPerSkinIsRefusedAtLoad) {
    LoadReport report{"Game.json", {}};
    Content::BuildObjects(Json::parse(R"({"objects": [{"id": 1, "name": "Backgrounds", "components": [
        {"type": "BackgroundManager", "levelsToUnlockBackground": 0}]}]})"),
                          report);
    ASSERT_EQ(report.errors.size(), 1u);
    EXPECT_NE(report.errors[0].find("Game.json"), std::string::npos);
    EXPECT_NE(report.errors[0].find("levelsToUnlockBackground"), std::string::npos);
}

TEST_F(BackgroundsTest, TheLevelScheduleRunsOnAndStartsOverWhereItEnds) {
    MakeList(3);
    list->backgrounds[2].numberOfLevels = 10;
    EXPECT_EQ(list->NumberOfLevelsWithBackground(), 20);
    auto ends = [&] {
        std::vector<int> out;
        for (const Backgrounds& entry : list->backgrounds) out.push_back(entry.levelToChange);
        return out;
    };
    list->UpdateLevelsToChange(7);
    EXPECT_EQ(ends(), (std::vector<int>{6, 11, 21}));
    EXPECT_EQ(std::get<0>(list->GetCurrentBackground(7)), skins[1].get());
    EXPECT_EQ(list->GetNextBackground(7).first, skins[2].get());
    EXPECT_EQ(std::get<0>(list->GetCurrentBackground(15)), skins[2].get());
    EXPECT_EQ(list->GetNextBackground(15).first, skins[0].get());
    EXPECT_EQ(list->GetCurrentBackground(21), std::make_tuple(static_cast<Background*>(nullptr), 0, 0));
    list->UpdateLevelsToChange(21);
    EXPECT_EQ(ends(), (std::vector<int>{26, 31, 41}));
}

}  // namespace
