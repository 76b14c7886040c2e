/*
 * Checks the game manager's stored identity, its count of days since install and its choice of
 * level catalogue and progression region, followed by the date text it relies on. The identity
 * lives in PlayerPrefs and is created or loaded when the save registry loads, so most identity
 * tests bring up both objects through Run. Later program runs are imitated by resetting the engine
 * and moving the test clock while the stored values stay. The install date is kept as text and
 * parsed back to count days, which ties the manager to the exact format checked at the end.
 */
#include <gtest/gtest.h>

#include <regex>

#include "kit/SaveManager.h"
#include "levels/GameManager.h"
#include "levels/InvariantDate.h"
#include "platform/core/Application.h"
#include "tests/levels/LevelsFixture.h"

namespace {
class GameManagerTest : public LevelsTest {
  protected:
    // One run of the first scene: the save registry (loading on its first frame) and the manager.
    GameManager* Run() {
        // The object is inactive while the component is added and configured, so loadOnAwake is
        // set before the component wakes. It is activated after the manager exists, and the frame
        // that follows carries out the load.
        GameObject* save = Make("SaveManager");
        save->SetActive(false);
        save->AddComponent<Vek::SaveManager>()->loadOnAwake = true;
        GameManager* gm = MakeGameManager(1);
        save->SetActive(true);
        Wake();
        Frames(1);
        return gm;
    }
    // A new run of the program on the same store.
    void Restart() {
        // Objects of the earlier run are gone after this, so tests copy out the values they need,
        // such as the id, before restarting.
        Engine::Reset();
        SceneManager::CreateScene("Test");
    }
};
}  // namespace

TEST_F(GameManagerTest, FirstRunMakesAnIdentifierAndInstallDate) {
    GameManager* gm = Run();
    const std::string date = "Tuesday, 17 December 2024 23:58";
    // Eight random characters, an underscore and the install date without seconds. The separately
    // stored install date carries the seconds as well.
    EXPECT_TRUE(std::regex_match(gm->playerId, std::regex("[a-zA-Z0-9]{8}_" + date))) << gm->playerId;
    EXPECT_EQ(gm->installDate, date + ":07");
    EXPECT_EQ(PlayerPrefs::GetString("PLAYER_ID"), gm->playerId);
    EXPECT_EQ(PlayerPrefs::GetString("INSTALL_DATE"), gm->installDate);
    EXPECT_EQ(gm->daysFromInstall, 0);
    EXPECT_EQ(log->CountLevel(LogLevel::Error), 0);
    EXPECT_EQ(Application::targetFrameRate, 60);
    EXPECT_EQ(Application::sleepTimeout, SleepTimeout::NeverSleep);
}

TEST_F(GameManagerTest, LaterRunsKeepTheIdentityAndCountWholeDays) {
    const std::string id = Run()->playerId;
    struct Case {
        int64_t advanceSeconds;
        int days;
    };
    // Days are full 24-hour spans, not calendar days. The install is two minutes before midnight,
    // so three days and one hour later four midnights have passed, yet the count is 3; one minute
    // short of three days gives 2.
    const Case cases[] = {
        {60, 0},
        {3 * 86400 + 3600, 3},
        {2 * 86400 + 23 * 3600 + 59 * 60, 2},
        // A clock set back before the install counts the days without sign.
        {-(1 * 86400 + 5 * 3600), 1},
    };
    // Each case is an offset from this one moment, so the cases do not add up.
    const int64_t installed = clock->UnixMilliseconds();
    for (const Case& k : cases) {
        SCOPED_TRACE(k.advanceSeconds);
        clock->SetUnixMilliseconds(installed + k.advanceSeconds * 1000);
        Restart();
        GameManager* gm = Run();
        EXPECT_EQ(gm->playerId, id);
        EXPECT_EQ(gm->installDate, "Tuesday, 17 December 2024 23:58:07");
        EXPECT_EQ(gm->daysFromInstall, k.days);
    }
}

// Both keys exist, so the stored id is taken as it is, even in a shape the manager would not make
// itself. The bad date costs just the day count and one logged error.
TEST_F(GameManagerTest, AnUnreadableInstallDateLeavesTheDayCountAtZero) {
    PlayerPrefs::SetString("PLAYER_ID", "abcdefgh_x");
    PlayerPrefs::SetString("INSTALL_DATE", "17/12/2024 23:58:07");
    GameManager* gm = Run();
    EXPECT_EQ(gm->daysFromInstall, 0);
    EXPECT_EQ(gm->playerId, "abcdefgh_x");
    EXPECT_EQ(
        log->Count(
            LogLevel::Error,
            "The install date \"17/12/2024 23:58:07\" is not a date; the days since install are unknown."),
        1);
}

// No save registry is made here, so nothing loads or creates an identity: the id set in the scene
// stays and the store is untouched. The install date is still "NONE", which is reported as
// unreadable.
TEST_F(GameManagerTest, WithoutTheRegistryLoadNoIdentifierIsMade) {
    GameManager* gm = MakeGameManager(1);
    gm->playerId = "from-the-scene";
    Wake();
    Frames(1);
    EXPECT_EQ(gm->playerId, "from-the-scene");
    EXPECT_FALSE(PlayerPrefs::HasKey("PLAYER_ID"));
    EXPECT_EQ(gm->daysFromInstall, 0);
    EXPECT_EQ(log->CountContaining(LogLevel::Error, "The install date \"NONE\" is not a date"), 1);
}

// The 62 characters are 52 letters followed by ten digits, with 0 at the end. Zero and negative
// lengths give an empty text.
TEST_F(GameManagerTest, IdentifiersAreDrawnFromTheAlphabet) {
    EXPECT_EQ(GameManager::characters.size(), 62u);
    EXPECT_EQ(GameManager::characters.substr(52), "1234567890");
    EXPECT_EQ(GameManager::RandomIdentifier(0), "");
    EXPECT_EQ(GameManager::RandomIdentifier(-3), "");
    // About 80 of each character are expected in 5000 draws, so one that is missing points to a
    // wrong index range and not to chance.
    std::string many = GameManager::RandomIdentifier(5000);
    EXPECT_EQ(many.size(), 5000u);
    EXPECT_EQ(many.find_first_not_of(GameManager::characters), std::string::npos);
    // Every character turns up, the first and the last included.
    for (char c : GameManager::characters) EXPECT_NE(many.find(c), std::string::npos) << c;
}

TEST_F(GameManagerTest, DeleteSaveRemovesTheIdentity) {
    GameManager* gm = Run();
    gm->DeleteSave();
    EXPECT_FALSE(PlayerPrefs::HasKey("PLAYER_ID"));
    EXPECT_FALSE(PlayerPrefs::HasKey("INSTALL_DATE"));
    // Reads the emptied store again, which yields the "NONE" defaults and not a new identity.
    gm->LoadState();
    EXPECT_EQ(gm->playerId, "NONE");
    EXPECT_EQ(gm->installDate, "NONE");
}

TEST_F(GameManagerTest, LevelControllerPicksTheCatalogue) {
    GameManager* gm = MakeGameManager(1);
    auto* daily =
        GameObject::Create("Daily", managerRoot->transform())->AddComponent<NormalLevelsDataController>();
    gm->dailyLevelsController = daily;
    EXPECT_EQ(gm->LevelController(false), catalogue);
    EXPECT_EQ(gm->LevelController(true), daily);
}

// A region counts when its first number is strictly below the shown level, and the last such
// region wins. Level 10 therefore still belongs to the region from 0, and level 11 is the first in
// the region from 10. Past the last entry, as with 500, the last region stays in force.
TEST_F(GameManagerTest, ProgressionIsTheLastRegionStartedBeforeTheShownLevel) {
    GameManager* gm = MakeGameManager(1);
    ProgressionSettings table;
    table.regionProgressSettings = {{0, 50}, {10, 100}, {30, 200}};
    gm->progressionSettings = &table;
    struct Case {
        int shown;
        RegionProgressSettings region;
    };
    const Case cases[] = {
        {1, {0, 50}}, {10, {0, 50}}, {11, {10, 100}}, {30, {10, 100}}, {31, {30, 200}}, {500, {30, 200}},
    };
    for (const Case& k : cases) {
        catalogue->SetShownLevelIndex(k.shown);
        EXPECT_EQ(gm->CurrentProgressionSettings(), k.region) << "shown " << k.shown;
    }
    // Nothing qualifies: a fresh record.
    table.regionProgressSettings = {{5, 70}};
    // 5 is not below 3, so the sole region does not qualify.
    catalogue->SetShownLevelIndex(3);
    EXPECT_EQ(gm->CurrentProgressionSettings(), (RegionProgressSettings{0, 0}));
    // A missing table gives the same empty record as a table without a match.
    gm->progressionSettings = nullptr;
    EXPECT_EQ(gm->CurrentProgressionSettings(), (RegionProgressSettings{0, 0}));
}

TEST(InvariantDateTest, WritesAndReadsTheFullDatePattern) {
    // The round trip through milliseconds fills in the weekday, which the literal does not give.
    // The 450 ms are dropped from the text.
    const CalendarTime t =
        CalendarTime::FromUnixMilliseconds(CalendarTime{2024, 12, 17, 23, 58, 7, 450}.ToUnixMilliseconds());
    EXPECT_EQ(InvariantDate::FullDateLongTime(t), "Tuesday, 17 December 2024 23:58:07");
    EXPECT_EQ(InvariantDate::FullDateShortTime(t), "Tuesday, 17 December 2024 23:58");
    const CalendarTime early =
        CalendarTime::FromUnixMilliseconds(CalendarTime{2025, 3, 2, 4, 5, 6}.ToUnixMilliseconds());
    // Day, hour, minute and second are padded to two digits.
    EXPECT_EQ(InvariantDate::FullDateLongTime(early), "Sunday, 02 March 2025 04:05:06");

    auto read = InvariantDate::Parse("Tuesday, 17 December 2024 23:58:07");
    ASSERT_TRUE(read);
    EXPECT_EQ(read->ToUnixMilliseconds(), (CalendarTime{2024, 12, 17, 23, 58, 7}.ToUnixMilliseconds()));
    EXPECT_EQ(read->dayOfWeek, DayOfWeek::Tuesday);
    // The seconds may be left out and then read as 0; the leap day is accepted in a leap year.
    auto shortForm = InvariantDate::Parse("Thursday, 29 February 2024 00:00");
    ASSERT_TRUE(shortForm);
    EXPECT_EQ(shortForm->second, 0);

    // Parsing is strict: the time is required, the weekday must fit the date, the month name must
    // be in full and the day in two digits. Days that do not exist, hour 24, a trailing space and
    // a missing space after the comma are refused as well.
    for (const char* bad : {"", "NONE", "Tuesday, 17 December 2024", "Monday, 17 December 2024 23:58:07",
                            "Tuesday, 17 Dec 2024 23:58:07", "Tuesday, 7 December 2024 23:58:07",
                            "Thursday, 29 February 2023 00:00", "Tuesday, 17 December 2024 24:00:00",
                            "Tuesday, 17 December 2024 23:58:07 ", "Tuesday,17 December 2024 23:58:07"})
        EXPECT_FALSE(InvariantDate::Parse(bad)) << bad;
}
