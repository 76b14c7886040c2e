/*
 * Clicks a power-up button through its two-state look and checks how the count of uses, the labels
 * and the shown variant follow. A scripted power-up on the same object answers as the test tells
 * it and counts its calls, so a use with effect, a use without one and a missing power-up can be
 * told apart.
 */
#include <string>

#include "economy/PowerupButton.h"
#include "puzzle/IPowerup.h"
#include "tests/economy/EconomyTestSupport.h"
#include "uikit/TwoImageButton.h"

namespace {

// A power-up that answers as told and counts its uses.
class ScriptedPowerup : public Behaviour, public IPowerup {
  public:
    bool takesEffect = true;
    int calls = 0;
    bool Use() override {
        ++calls;
        return takesEffect;
    }
    bool CanUse() const override { return takesEffect; }
};

class PowerupButtonTest : public EconomyTest {
  protected:
    // A power-up button with that many uses over a two-state button with a label on each variant.
    PowerupButton* MakeButton(int uses, bool withPowerup) {
        GameObject* go = Make("Undo");
        // Kept inactive while the parts are added and wired, so that switching it on at the end
        // finds the power-up, the count and the two-state button in place.
        go->SetActive(false);
        if (withPowerup) powerup = go->AddComponent<ScriptedPowerup>();
        two = Make("Two")->AddComponent<TwoImageButton>();
        two->activeButton = Make("Active")->AddComponent<Button>();
        two->inactiveButton = Make("Inactive")->AddComponent<Button>();
        two->activeButtonDisplay = two->activeButton->gameObject()->AddComponent<Text>();
        two->inactiveButtonDisplay = two->inactiveButton->gameObject()->AddComponent<Text>();
        button = go->AddComponent<PowerupButton>();
        button->amountOfUses = uses;
        button->button = two;
        go->SetActive(true);
        Frames(1);
        return button;
    }
    // Joins the active and the inactive variant's text, so "1/1" means that both show a count of
    // one, not one use out of one.
    std::string Labels() const {
        return two->activeButtonDisplay->text + "/" + two->inactiveButtonDisplay->text;
    }

    ScriptedPowerup* powerup = nullptr;
    TwoImageButton* two = nullptr;
    PowerupButton* button = nullptr;
};

TEST_F(PowerupButtonTest, CountsDownToTheInactiveVariant) {
    MakeButton(1, true);
    EXPECT_EQ(Labels(), "1/1");
    EXPECT_TRUE(two->buttonState);

    // One use with effect takes the count from 1 to 0, and at 0 the button turns to its inactive
    // variant.
    EXPECT_TRUE(two->activeButton->Click());
    EXPECT_EQ(powerup->calls, 1);
    EXPECT_EQ(button->usesLeft, 0);
    EXPECT_EQ(Labels(), "0/0");
    EXPECT_FALSE(two->buttonState);

    EXPECT_TRUE(two->inactiveButton->Click());
    EXPECT_EQ(powerup->calls, 1) << "the inactive variant does not use the power-up";
    EXPECT_EQ(button->usesLeft, 0);
}

TEST_F(PowerupButtonTest, AUseWithoutEffectKeepsTheCount) {
    MakeButton(2, true);
    powerup->takesEffect = false;  // an undo with nothing to undo
    two->activeButton->Click();
    EXPECT_EQ(powerup->calls, 1);
    EXPECT_EQ(button->usesLeft, 2);
    EXPECT_EQ(Labels(), "2/2");
    EXPECT_TRUE(two->buttonState);
}

TEST_F(PowerupButtonTest, AMissingPowerupIsReportedAndClicksDoNothing) {
    MakeButton(3, false);
    // The message quotes the object's name, so it depends on the "Undo" given in MakeButton.
    EXPECT_EQ(
        log->Count(LogLevel::Info,
                   "[POWERUPBUTTON] Powerup button called Undo is missing a Powerup script. Fix this!!"),
        1);
    EXPECT_EQ(Labels(), "3/3") << "the remaining creation steps still run";
    two->activeButton->Click();
    EXPECT_EQ(button->usesLeft, 3);
}

}  // namespace
