/*
 * Checks the status bar against a fake battery and clock, and the battery reading against a folder
 * laid out like the system's power supplies. The bar is stepped one frame at a time, and each
 * frame must pick up what the fake device says at that moment. A battery level is optional
 * throughout: an empty value means that there is no reading, which is different from a level of
 * zero.
 */
#include <gtest/gtest.h>

#include "device/StatusBarDisplay.h"
#include "platform/backend/desktop/SysfsBattery.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/FakeDevice.h"
#include "tests/support/TempContentRoot.h"

namespace {
class StatusBarTest : public EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        device = std::make_unique<FakeDevice>();
        device->battery->level = 0.42f;
        device->clock->SetUtc(2026, 3, 4, 19, 7);
        // Two hours ahead of UTC: 19:07 becomes 21:07 on the bar, and 07:05 becomes 09:05 with its
        // leading zeros.
        device->clock->SetUtcOffsetSeconds(2 * 3600);
    }
    void TearDown() override {
        EngineTest::TearDown();
        // Released after the base teardown, so the fake device is still there while the fixture is
        // taken down.
        device.reset();
    }
    std::unique_ptr<FakeDevice> device;
};
}  // namespace

TEST_F(StatusBarTest, FillsTheGaugeFromTheBatteryShowsTheClockAndHidesAMissingBattery) {
    GameObject* root = Make("StatusBar");
    // The root stays inactive until every field is set, so the bar does not begin work half wired.
    root->SetActive(false);
    GameObject* gauge = GameObject::Create("Battery", root->transform());
    GameObject* clock = GameObject::Create("Clock", root->transform());
    // Both parts start hidden, so finding them active later shows that the bar switched them on.
    gauge->SetActive(false);
    clock->SetActive(false);
    auto* bar = root->AddComponent<StatusBarDisplay>();
    bar->showBattery = bar->showTime = true;
    bar->batteryParent = gauge;
    bar->batteryFillImage = GameObject::Create("Fill", gauge->transform())->AddComponent<Image>();
    bar->timeParent = clock;
    bar->timeText = clock->AddComponent<Text>();
    root->SetActive(true);
    Frames(1);
    EXPECT_TRUE(gauge->activeSelf());
    EXPECT_TRUE(clock->activeSelf());
    EXPECT_FLOAT_EQ(bar->batteryFillImage->fillAmount(), 0.42f);
    EXPECT_EQ(bar->timeText->text, "21:07");

    device->clock->SetUtc(2026, 3, 4, 7, 5);
    // Empties the optional, as when no battery is reported; setting 0 would mean an empty battery.
    device->battery->level.reset();
    Frames(1);
    EXPECT_EQ(bar->timeText->text, "09:05");
    EXPECT_FALSE(gauge->activeSelf()) << "no battery reported: the gauge is hidden";
    device->battery->level = 1.0f;
    Frames(1);
    EXPECT_TRUE(gauge->activeSelf());
    EXPECT_FLOAT_EQ(bar->batteryFillImage->fillAmount(), 1.0f);
}

TEST_F(StatusBarTest, TheSystemReadingTakesTheFirstBatteryOfThePowerSupplies) {
    TempContentRoot folder;
    // The mains supply has no capacity and must be passed over by its type.
    folder.Write("supplies/AC/type", "Mains\n");
    folder.Write("supplies/AC/online", "1\n");
    folder.Write("supplies/BAT1/type", "Battery\n");
    folder.Write("supplies/BAT1/capacity", "42\n");
    EXPECT_EQ(SysfsBattery(Content::Root() + "/supplies").Level(), std::optional<float>(0.42f));
    EXPECT_EQ(SysfsBattery(Content::Root() + "/none").Level(), std::nullopt);
    // A capacity that is not a number gives no reading rather than 0.
    folder.Write("supplies/BAT1/capacity", "unknown\n");
    EXPECT_EQ(SysfsBattery(Content::Root() + "/supplies").Level(), std::nullopt);
}
