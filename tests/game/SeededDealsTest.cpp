// What a seed deals in the shipped game, pinned: the colours and the hidden bands of a few levels as
// `seed S` then `level L` deals them. Every target draws them alike (scripts/web.sh --test compares the
// browser build with this one), so a reported seed replays anywhere; a change to any draw of the board
// preparation shows here first, as a seed that no longer replays the games reported with it.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "game/Harness.h"
#include "platform/services/MemorySettingsStore.h"
#include "platform/services/SettingsStore.h"
#include "tests/support/EngineFixture.h"

namespace {
class SeededDealsTest : public EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        PlayerPrefs::Install(std::make_unique<MemorySettingsStore>());
    }
    Harness harness;
};

std::string Joined(const Json& bands, const char* field, bool onlyHidden) {
    std::string text;
    for (const Json& band : bands) {
        if (onlyHidden && !band["hidden"].get<bool>()) continue;
        text += (text.empty() ? "" : " ") + band[field].get<std::string>();
    }
    return text;
}

TEST_F(SeededDealsTest, ASeedDealsTheSameColoursAndHiddenBandsAsItAlwaysHas) {
    struct Case {
        int seed;
        int level;
        const char* colours;
        const char* hidden;
    };
    const Case cases[] = {
        // Level 3 is the first with colours drawn per play, level 8 among the first with hidden bands.
        {5, 3, "Yellow Yellow Yellow Yellow Yellow Yellow Red Red Red", ""},
        {5, 8,
         "Yellow Yellow Red Yellow Brown Red Red Red Red Brown Red Brown Yellow Pink Yellow Pink Yellow Pink",
         "Elastic1 Elastic6 Elastic10"},
        {123456789, 3, "Cyan Cyan Cyan Cyan Cyan Cyan White White White", ""},
        {123456789, 8,
         "Cyan Cyan White Cyan Green White White White White Green White Green Cyan Red Cyan Red Cyan Red",
         "Elastic3 Elastic8 Elastic13 Elastic15"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("seed " + std::to_string(c.seed) + " level " + std::to_string(c.level));
        harness.Execute("store clear");
        harness.Execute("seed " + std::to_string(c.seed));
        harness.Execute("level " + std::to_string(c.level));
        const Json bands = harness.State()["bands"];
        EXPECT_EQ(Joined(bands, "color", false), c.colours);
        EXPECT_EQ(Joined(bands, "name", true), c.hidden);
    }
}
}  // namespace
