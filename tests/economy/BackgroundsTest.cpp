/*
 * Checks the skins of the game: which one is worn, which one progress unlocks next, what a
 * purchase costs, and what survives in the settings store. The fixture builds a list of skins and
 * a manager over it; tests write the store first, then make the manager, because its first frame
 * reads what is stored. Won levels add steps, and the third step unlocks a skin, after a pause and
 * a fill when the progress view is shown and at once when it is not. Purchases can overlap with
 * such a step, so several tests check that neither is lost or counted twice. Parameterised tests
 * run the same checks over many stored states.
 */
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "device/HapticManager.h"
#include "economy/BackgroundManager.h"
#include "economy/BackgroundsList.h"
#include "economy/CurrencyManager.h"
#include "economy/NextBackgroundButton.h"
#include "platform/services/HapticsService.h"
#include "tests/economy/EconomyTestSupport.h"

namespace {

class BackgroundsTest : public EconomyTest {
  protected:
    void SetUp() override {
        EconomyTest::SetUp();
        auto recording = std::make_unique<RecordingHaptics>();
        haptics = recording.get();
        // The service from before is kept, so TearDown can hand it back.
        previousHaptics = HapticsService::Install(std::move(recording));
        HapticManager::haptic = true;
    }
    void TearDown() override {
        HapticManager::haptic = false;
        HapticsService::Install(std::move(previousHaptics));
        EconomyTest::TearDown();
    }

    // A list of `count` skins named Skin0, Skin1, ... with distinct materials, pictures and icons; skin i
    // costs 100 × (i + 1); the last `boughtOnly` of them are not unlocked by progress.
    void MakeList(int count, int boughtOnly = 0) {
        list = std::make_unique<BackgroundsList>();
        for (int i = 0; i < count; ++i) {
            auto skin = std::make_unique<Background>();
            skin->backgroundName = "Skin" + std::to_string(i);
            // With a count of 6 and 2 bought only, skins 0 to 3 are unlocked by progress and skins
            // 4 and 5 are not.
            skin->unlockedByProgress = i < count - boughtOnly;
            // The vectors hold owning pointers, so the addresses handed out here stay good when a
            // vector grows.
            skin->material = materials.emplace_back(std::make_unique<Material>()).get();
            skin->texture = sprites.emplace_back(std::make_unique<Sprite>()).get();
            skin->icon = sprites.emplace_back(std::make_unique<Sprite>()).get();
            skin->color = Color{0.1f * static_cast<float>(i), 0.5f, 0.5f, 1.0f};
            skin->price = 100 * (i + 1);
            // The list keeps a plain pointer, so it must be taken before the skin is moved into
            // skins, which owns it. The 5 is the number of levels this entry lasts.
            list->backgrounds.push_back({skin.get(), 5, 0});
            skins.push_back(std::move(skin));
        }
    }

    // A manager over the list with 3 steps per skin, with or without the progress view; first frame run.
    BackgroundManager* MakeManager(bool withView) {
        // Also used to stand for a fresh scene: after the old manager is destroyed, a second call
        // builds a new one over the same list and store.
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
        // Everything above is set before this frame, in which the manager reads the store and
        // fills its view.
        Frames(1);
        return manager;
    }

    // Each unlock gives one Success pulse, so this count serves the tests as the number of
    // unlocks.
    int SuccessHaptics() const {
        int n = 0;
        for (const auto& p : haptics->played)
            n += p.kind == RecordingHaptics::Kind::Preset && p.preset == HapticPreset::Success;
        return n;
    }

    RecordingHaptics* haptics = nullptr;
    std::unique_ptr<HapticsService> previousHaptics;
    // The list and the scene point into skins, materials and sprites, which therefore belong to
    // the fixture and last beyond the end of each test body.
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
    // Two steps of three are stored: 2 / 3 is 66.67 percent, and the view shows it cut down to 66.
    // The next skin is number 2, whose price is 100 × 3.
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
    // Read at 0.4 seconds, just inside the pause of 0.5, so the store must still hold the old
    // count.
    EXPECT_EQ(PlayerPrefs::GetInt("UNLOCK_STATUS"), 0) << "the step waits for its pause";
    Seconds(2.5);
    EXPECT_EQ(manager->percentageBox->text, "33% completed");
    manager->UpdateBackgroundStatus(0.0f);
    Seconds(2.5);
    EXPECT_EQ(manager->percentageBox->text, "66% completed");

    manager->UpdateBackgroundStatus(0.0f);
    Seconds(0.5);
    // The count is stored as 3 when the step begins, while the unlock waits for the fill. The full
    // count therefore stands in the store for a while, until the unlock sets it back to 0.
    EXPECT_EQ(PlayerPrefs::GetInt("UNLOCK_STATUS"), 3);
    EXPECT_EQ(SuccessHaptics(), 0) << "the unlock waits for the fill";
    EXPECT_FALSE(unlockAnim->GetBool("Unlocked"));
    Seconds(2.0);
    EXPECT_EQ(manager->percentageBox->text, "100% completed");
    EXPECT_EQ(SuccessHaptics(), 1);
    EXPECT_TRUE(unlockAnim->GetBool("Unlocked"));
    EXPECT_EQ(PlayerPrefs::GetInt("CURRENT_BACKGROUND"), 1);
    EXPECT_EQ(PlayerPrefs::GetInt("UNLOCK_STATUS"), 0);
    // The unlock changes the stored skin but not the one on screen, unlike wearing or buying a
    // skin in the gallery.
    EXPECT_EQ(manager->background->sharedMaterial, skins[0]->material)
        << "the new skin is worn from the next scene";
}

TEST_F(BackgroundsTest, WithoutTheViewStepsCountAtOnceAndNoOwnedSkinIsUnlockedAgain) {
    MakeList(3);
    PlayerPrefs::SetInt("CURRENT_BACKGROUND", 1);
    MakeManager(false);
    EXPECT_EQ(manager->NextBackground(), skins[2].get());
    manager->UpdateBackgroundStatus(5.0f);
    // Read without running a frame: with no view, even a pause of 5 seconds must not delay the
    // step.
    EXPECT_EQ(PlayerPrefs::GetInt("UNLOCK_STATUS"), 1) << "the pause is not used";
    manager->UpdateBackgroundStatus(5.0f);
    manager->UpdateBackgroundStatus(5.0f);
    EXPECT_EQ(PlayerPrefs::GetInt("CURRENT_BACKGROUND"), 2);
    EXPECT_EQ(PlayerPrefs::GetInt("UNLOCK_STATUS"), 0);
    EXPECT_EQ(SuccessHaptics(), 1);

    // Every skin is owned: further steps neither count nor put the first skin back on.
    EXPECT_EQ(manager->NextBackground(), nullptr);
    // Four steps are one more than an unlock needs, so a count that went on, or an index that
    // wrapped to 0, would show.
    for (int step = 0; step < 4; ++step) manager->UpdateBackgroundStatus(5.0f);
    EXPECT_EQ(PlayerPrefs::GetInt("CURRENT_BACKGROUND"), 2);
    EXPECT_EQ(PlayerPrefs::GetInt("UNLOCK_STATUS"), 0);
    EXPECT_EQ(SuccessHaptics(), 1);
}

TEST_F(BackgroundsTest, ProgressPassesOverOwnedAndBoughtOnlySkinsAndTheViewSaysWhenAllAreEarned) {
    MakeList(5, 2);
    // Skin 3 is bought only but already owned, and skins 0 and 1 are owned too. That leaves skin 2
    // as the only one progress can still give.
    PlayerPrefs::SetString("OWNED_BACKGROUNDS", "Skin0,Skin1,Skin3");
    MakeManager(true);
    EXPECT_EQ(manager->NextBackground(), skins[2].get());
    EXPECT_EQ(manager->imageFill->sprite, skins[2]->icon);
    // All three steps are started before a frame runs, so they have to be taken one after another
    // and still give exactly one unlock.
    for (int step = 0; step < 3; ++step) manager->UpdateBackgroundStatus(0.0f);
    Seconds(3.0);
    EXPECT_EQ(PlayerPrefs::GetInt("CURRENT_BACKGROUND"), 2);
    // The names are written in list order, not in the order in which they were got: Skin2 goes in
    // before Skin3.
    EXPECT_EQ(PlayerPrefs::GetString("OWNED_BACKGROUNDS"), "Skin0,Skin1,Skin2,Skin3");
    EXPECT_EQ(manager->NextBackground(), nullptr) << "skin 4 is only bought";
    EXPECT_EQ(manager->percentageBox->text, "All skins earned");

    // A fresh scene shows the view full, and steps add nothing.
    DestroyImmediate(manager->gameObject());
    MakeManager(true);
    EXPECT_EQ(manager->percentageBox->text, "All skins earned");
    EXPECT_EQ(manager->imageFill->fillAmount(), 1.0f);
    manager->UpdateBackgroundStatus(0.0f);
    Seconds(3.0);
    EXPECT_EQ(PlayerPrefs::GetInt("UNLOCK_STATUS"), 0);
    EXPECT_EQ(PlayerPrefs::GetInt("CURRENT_BACKGROUND"), 2);
}

// A store from before skins were owned by name: what it says about the worn skin and the levels won gives
// the skins the player had.
struct OlderStoreCase {
    const char* name;
    int current;        // stored CURRENT_BACKGROUND; -1 for none
    int highestLevel;   // stored highest catalogue index won; -2 for none
    const char* owned;  // stored OWNED_BACKGROUNDS; null for none
    const char* ownedAfter;
};
void PrintTo(const OlderStoreCase& c, std::ostream* os) {
    *os << c.name;
}

// Takes the list and manager helpers from the fixture above and adds one stored state per case.
class BackgroundsOlderStoreTest : public BackgroundsTest,
                                  public ::testing::WithParamInterface<OlderStoreCase> {};

TEST_P(BackgroundsOlderStoreTest, OwnedSkinsComeFromWhatTheStoreHolds) {
    const OlderStoreCase& c = GetParam();
    MakeList(6, 2);
    // A value under its limit leaves the key out of the store altogether. The highest level needs
    // -2 for that, since -1 is a value that can really be stored.
    if (c.current >= 0) PlayerPrefs::SetInt("CURRENT_BACKGROUND", c.current);
    if (c.highestLevel >= -1) PlayerPrefs::SetInt("_HighestLevel", c.highestLevel);
    if (c.owned) PlayerPrefs::SetString("OWNED_BACKGROUNDS", c.owned);
    MakeManager(false);
    EXPECT_EQ(PlayerPrefs::GetString("OWNED_BACKGROUNDS"), c.ownedAfter);
    // Whatever ownership is worked out, the index of the worn skin must not change.
    EXPECT_EQ(manager->bgIndex, c.current < 0 ? 0 : c.current) << "the worn skin stays on";
}

// Index 4 means five levels won, enough for one unlock at three levels each, so Skin1 joins Skin0.
// Index 13 means fourteen wins and four unlocks, more than the three progress skins after Skin0,
// so all four progress skins are owned but not the bought-only Skin4 and Skin5. Once names are
// stored they count alone, and even index 40 adds nothing; only the worn skin is still added if it
// is missing.
INSTANTIATE_TEST_SUITE_P(
    Cases, BackgroundsOlderStoreTest,
    ::testing::Values(OlderStoreCase{"FreshInstall", -1, -2, nullptr, "Skin0"},
                      OlderStoreCase{"EverySkinUpToTheWornOne", 2, -1, nullptr, "Skin0,Skin1,Skin2"},
                      OlderStoreCase{"TheSkinsFiveWinsUnlocked", 1, 4, nullptr, "Skin0,Skin1"},
                      OlderStoreCase{"UnlocksThatWentRoundOwnEveryProgressSkin", 0, 13, nullptr,
                                     "Skin0,Skin1,Skin2,Skin3"},
                      OlderStoreCase{"StoredNamesAreKeptAsTheyAre", 4, 40, "Skin0,Skin4", "Skin0,Skin4"},
                      OlderStoreCase{"TheWornSkinIsAlwaysOwned", 1, -1, "Skin0", "Skin0,Skin1"}),
    [](const ::testing::TestParamInfo<OlderStoreCase>& p) { return std::string(p.param.name); });

// No CurrencyManager exists here: the call only unlocks, and paying is left to its caller. The
// whole unlock is done when it returns, and no steps are left over from it, neither in the store
// nor in the manager.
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
    // Long enough for the pause, the fill and any unlock that follows, so the store is read only
    // when all has settled.
    Seconds(4.0);
    EXPECT_EQ(PlayerPrefs::GetInt("CURRENT_BACKGROUND"), c.skinAfter);
    EXPECT_EQ(PlayerPrefs::GetInt("UNLOCK_STATUS"), c.stepsAfter);
    // The player starts with skin 0 and each unlock moves on by one, so the index reached equals
    // the number of unlocks.
    EXPECT_EQ(SuccessHaptics(), c.skinAfter);
}

// Bought at 0.2 seconds, the purchase unlocks skin 1 and the step then counts as the first of a
// new three. With 2 steps stored, the won step is the third and unlocks skin 1 itself, so the
// purchase gives skin 2. With 1 stored, the step makes it 2 and the purchase then unlocks skin 1,
// which sets the count back to 0.
INSTANTIATE_TEST_SUITE_P(
    Cases, BackgroundsOverlapTest,
    ::testing::Values(OverlapCase{"BoughtInTheStepsPause", 0, 0.2, 1, 1},
                      OverlapCase{"BoughtWhileTheStepUnlocksASkin", 2, 0.8, 2, 0},
                      OverlapCase{"BoughtWhileTheStepFillsShortOfAnUnlock", 1, 0.8, 1, 0}),
    [](const ::testing::TestParamInfo<OverlapCase>& p) { return std::string(p.param.name); });

// "New skin" on a win panel over a list of four skins progress unlocks and two that are only bought.
class NewSkinButtonTest : public BackgroundsTest {
  protected:
    void MakePanel(float balance) {
        // Stored before the CurrencyManager is made, so that it finds this balance when it starts.
        PlayerPrefs::SetFloat("CURRENCY", balance);
        currency = Make("Currency")->AddComponent<CurrencyManager>();
        MakeManager(true);
        GameObject* go = Make("BuySkinButton");
        // The button object stays inactive until its labels and markers are set, and it comes
        // after the manager because its offer is taken from there.
        go->SetActive(false);
        button = go->AddComponent<Button>();
        newSkin = go->AddComponent<NextBackgroundButton>();
        newSkin->useOnce = true;
        newSkin->activated = Make("Ready");
        newSkin->deactivated = Make("Short");
        newSkin->allOwned = Make("AllOwned");
        newSkin->priceTag = Make("PriceTag");
        priceLabel = Make("Price")->AddComponent<Text>();
        newSkin->priceTexts = {priceLabel};
        go->SetActive(true);
        Frames(1);
    }
    // The default of -1 tells a missing balance from one that is really 0.
    float Balance() const { return PlayerPrefs::GetFloat("CURRENCY", -1.0f); }

    CurrencyManager* currency = nullptr;
    Button* button = nullptr;
    NextBackgroundButton* newSkin = nullptr;
    Text* priceLabel = nullptr;
};

struct NewSkinCase {
    const char* name;
    const char* owned;
    int steps;            // steps already counted when the panel shows
    const char* offered;  // the skin on offer, null for none
    // Both the price that must be shown and the amount that must leave the balance; 0 when nothing
    // is on offer.
    float charged;
    const char* ownedAfter;
};
void PrintTo(const NewSkinCase& c, std::ostream* os) {
    *os << c.name;
}

// One case is one stored state with 1000 coins, enough for every price in the list, so a missing
// charge cannot come from being short.
class NewSkinCasesTest : public NewSkinButtonTest, public ::testing::WithParamInterface<NewSkinCase> {};

TEST_P(NewSkinCasesTest, SellsOnlyASkinThePlayerDoesNotOwnForThatSkinsPrice) {
    const NewSkinCase& c = GetParam();
    MakeList(6, 2);
    PlayerPrefs::SetString("OWNED_BACKGROUNDS", c.owned);
    PlayerPrefs::SetInt("UNLOCK_STATUS", c.steps);
    MakePanel(1000.0f);
    const Background* offered = manager->OfferedBackground();
    EXPECT_EQ(offered ? offered->backgroundName : "none", c.offered ? c.offered : "none");
    // The all-owned sign and the price tag must exclude each other: exactly one of them is up.
    EXPECT_EQ(newSkin->allOwned->activeSelf(), c.offered == nullptr);
    EXPECT_EQ(newSkin->priceTag->activeSelf(), c.offered != nullptr);
    if (c.offered) {
        EXPECT_EQ(priceLabel->text, std::to_string(static_cast<int>(c.charged)));
    }
    button->Click();
    // Gives a won step that was already full time to finish its own unlock, so the owned names
    // hold both that skin and the bought one.
    Seconds(3.0);
    EXPECT_EQ(Balance(), 1000.0f - c.charged);
    EXPECT_EQ(PlayerPrefs::GetString("OWNED_BACKGROUNDS"), c.ownedAfter);
}

// In the second case three steps are already counted, so Skin1 is about to be given for free. The
// button must offer Skin2 for 300 instead, and afterwards both are owned. Once progress has
// nothing left, the bought-only skins come on offer, Skin4 first for 500.
INSTANTIATE_TEST_SUITE_P(
    Cases, NewSkinCasesTest,
    ::testing::Values(
        NewSkinCase{"TheNextSkinProgressUnlocks", "Skin0", 0, "Skin1", 200.0f, "Skin0,Skin1"},
        NewSkinCase{"PassesOverTheSkinAWonStepIsUnlocking", "Skin0", 3, "Skin2", 300.0f, "Skin0,Skin1,Skin2"},
        NewSkinCase{"PassesOverASkinBoughtEarlier", "Skin0,Skin1", 1, "Skin2", 300.0f, "Skin0,Skin1,Skin2"},
        NewSkinCase{"ABoughtOnlySkinOnceProgressHasNoneLeft", "Skin0,Skin1,Skin2,Skin3", 0, "Skin4", 500.0f,
                    "Skin0,Skin1,Skin2,Skin3,Skin4"},
        NewSkinCase{"NothingWithEverySkinOwned", "Skin0,Skin1,Skin2,Skin3,Skin4,Skin5", 0, nullptr, 0.0f,
                    "Skin0,Skin1,Skin2,Skin3,Skin4,Skin5"}),
    [](const ::testing::TestParamInfo<NewSkinCase>& p) { return std::string(p.param.name); });

TEST_F(NewSkinButtonTest, TheOfferFollowsASkinGotElsewhereBeforeTheClick) {
    MakeList(6, 2);
    PlayerPrefs::SetString("OWNED_BACKGROUNDS", "Skin0,Skin1,Skin2");
    MakePanel(450.0f);
    // Skins 0 to 2 are owned, so skin 3 is on offer for 400, and 450 coins cover it.
    EXPECT_EQ(priceLabel->text, "400");
    EXPECT_TRUE(newSkin->activated->activeSelf());

    // Skin 3 bought in the gallery: the button now offers skin 4, which the balance left does not cover.
    ASSERT_TRUE(manager->Buy(3));
    EXPECT_EQ(Balance(), 50.0f);
    // No frame runs after the purchase: the button must follow the change of ownership at once, or
    // a quick click would still see the old price.
    EXPECT_EQ(priceLabel->text, "500");
    EXPECT_TRUE(newSkin->deactivated->activeSelf());
    button->Click();
    EXPECT_EQ(Balance(), 50.0f) << "a click that cannot pay costs nothing";
    EXPECT_FALSE(manager->IsOwned(4));

    // Skin 4 and 5 got too: nothing is left, and a click takes no coins.
    manager->Acquire(4);
    manager->Acquire(5);
    EXPECT_TRUE(newSkin->allOwned->activeSelf());
    EXPECT_FALSE(newSkin->activated->activeSelf());
    EXPECT_FALSE(newSkin->deactivated->activeSelf());
    // With 5050 coins every price could be paid, so an unchanged balance shows that there was
    // nothing to sell.
    currency->AddCurrency(5000.0f);
    button->Click();
    EXPECT_EQ(Balance(), 5050.0f);
}

TEST_F(BackgroundsTest, WearingAnOwnedSkinPutsItOnAtOnceAndBuyingNeverChargesForAnOwnedOne) {
    MakeList(4, 2);
    PlayerPrefs::SetFloat("CURRENCY", 1000.0f);
    Make("Currency")->AddComponent<CurrencyManager>();
    MakeManager(false);
    // Wearing a skin that is not owned returns false and leaves the scene as it was.
    EXPECT_FALSE(manager->Wear(1)) << "not owned";
    EXPECT_EQ(manager->background->sharedMaterial, skins[0]->material);

    ASSERT_TRUE(manager->Buy(3));
    // Skin 3 costs 100 × 4, which leaves 600 of the 1000.
    EXPECT_EQ(PlayerPrefs::GetFloat("CURRENCY"), 600.0f);
    EXPECT_EQ(manager->background->sharedMaterial, skins[3]->material) << "a bought skin is worn at once";
    EXPECT_EQ(PlayerPrefs::GetInt("CURRENT_BACKGROUND"), 3);
    // Skin 3 was just bought and skin 0 is owned from the start. Both purchases must be refused
    // before any coins are taken.
    EXPECT_FALSE(manager->Buy(3));
    EXPECT_FALSE(manager->Buy(0));
    EXPECT_EQ(PlayerPrefs::GetFloat("CURRENCY"), 600.0f);

    ASSERT_TRUE(manager->Wear(0));
    EXPECT_EQ(manager->background->sharedMaterial, skins[0]->material);
    EXPECT_EQ(manager->backgroundUI->sprite, skins[0]->texture);
    // Only one skin is worn at a time: skin 3 stays owned when skin 0 is put on again, but it is
    // no longer the worn one.
    EXPECT_TRUE(manager->Item(0).worn);
    EXPECT_TRUE(manager->Item(3).owned);
    EXPECT_FALSE(manager->Item(3).worn);

    // The next scene wears the choice.
    DestroyImmediate(manager->gameObject());
    MakeManager(false);
    EXPECT_EQ(manager->bgIndex, 0);
    EXPECT_TRUE(manager->IsOwned(3));
}

TEST_F(BackgroundsTest, AStoredSkinBeyondTheListFallsBackToTheFirstOnce) {
    MakeList(2);
    // The list has skins 0 and 1 only, as when a store holds an index from a longer list.
    PlayerPrefs::SetInt("CURRENT_BACKGROUND", 5);
    MakeManager(true);
    EXPECT_EQ(manager->bgIndex, 0);
    EXPECT_EQ(manager->background->sharedMaterial, skins[0]->material);
    // The corrected index is written back, so the next start finds a valid one. The default of -1
    // would show if the key had just been removed.
    EXPECT_EQ(PlayerPrefs::GetInt("CURRENT_BACKGROUND", -1), 0);
    EXPECT_EQ(log->CountLevel(LogLevel::Warning), 1);
}

// With zero steps per skin there would be nothing to divide the progress by, so the loader must
// report the value, naming both the file and the field.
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
    // 5 + 5 + 10 levels make one round of the list.
    EXPECT_EQ(list->NumberOfLevelsWithBackground(), 20);
    // Collects the level at which each entry gives way to the next, as UpdateLevelsToChange last
    // set it.
    auto ends = [&] {
        std::vector<int> out;
        for (const Backgrounds& entry : list->backgrounds) out.push_back(entry.levelToChange);
        return out;
    };
    list->UpdateLevelsToChange(7);
    // Levels count from 1, so the first skin ends at 1 + 5 = 6, the second at 11 and the third at
    // 21. Each end is the first level that no longer belongs to the entry: level 7 lies from 6 up
    // to 11 and wears the second skin.
    EXPECT_EQ(ends(), (std::vector<int>{6, 11, 21}));
    EXPECT_EQ(std::get<0>(list->GetCurrentBackground(7)), skins[1].get());
    EXPECT_EQ(list->GetNextBackground(7).first, skins[2].get());
    EXPECT_EQ(std::get<0>(list->GetCurrentBackground(15)), skins[2].get());
    // After the last skin of the round the first one comes next.
    EXPECT_EQ(list->GetNextBackground(15).first, skins[0].get());
    // Level 21 is past the whole round, so there is no current skin until the schedule is moved
    // on.
    EXPECT_EQ(list->GetCurrentBackground(21), std::make_tuple(static_cast<Background*>(nullptr), 0, 0));
    list->UpdateLevelsToChange(21);
    // The second round starts at level 21, and every end moves up by the 20 levels of a round.
    EXPECT_EQ(ends(), (std::vector<int>{26, 31, 41}));
}

}  // namespace
