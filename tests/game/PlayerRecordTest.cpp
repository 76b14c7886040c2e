// The player's record in the shipped game, through the harness: a reported game replays from the seed
// and level of its start report, and the local statistics count wins, losses, streaks, undos, extra
// nails and time, shown on the stats panel of the level screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "game/Harness.h"
#include "levels/PlayerStats.h"
#include "platform/services/MemorySettingsStore.h"
#include "platform/services/SettingsStore.h"
#include "platform/ui/Text.h"
#include "puzzle/MoreNailsPowerup.h"
#include "screens/StatsPanel.h"
#include "tests/support/EngineFixture.h"

namespace {
class PlayerRecordTest : public EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        PlayerPrefs::Install(std::make_unique<MemorySettingsStore>());
        PlayerStats::Reset();
    }

    // Plays taps chosen by `random` among the playable bands until the level ends; the band names. With
    // toLose, only bands whose colour hangs least on the rack, so the rack fills.
    std::vector<std::string> PlayRandomly(std::mt19937& random, bool toLose = false) {
        std::vector<std::string> taps;
        for (Json state = harness.State(); state["gameState"] == "Play" && taps.size() < 200;
             state = harness.State()) {
            std::map<std::string, int> hanging;
            for (const Json& slot : state["rack"])
                if (!slot["color"].is_null()) ++hanging[slot["color"].get<std::string>()];
            int least = 3;
            for (const Json& band : state["bands"])
                if (band["playable"].get<bool>())
                    least = std::min(least, hanging[band["color"].get<std::string>()]);
            std::vector<std::string> playable;
            for (const Json& band : state["bands"])
                if (band["playable"].get<bool>() &&
                    (!toLose || hanging[band["color"].get<std::string>()] == least))
                    playable.push_back(band["name"]);
            if (playable.empty()) break;
            taps.push_back(playable[std::uniform_int_distribution<size_t>(0, playable.size() - 1)(random)]);
            harness.Execute("tapband " + taps.back());
            harness.Execute("wait 1");
        }
        return taps;
    }

    // The last start report among the analytics lines of a state line.
    static Json StartReport(const Json& state) {
        Json report;
        for (const Json& line : state["analytics"])
            if (line["event"] == "game_started") report = line;
        return report;
    }

    // The harness line that starts the reported level again.
    static std::string LevelLine(const Json& report) { return "level " + report["level"].get<std::string>(); }

    static std::vector<std::string> Colours(const Json& state) {
        std::vector<std::string> colours;
        for (const Json& band : state["bands"])
            colours.push_back(band["name"].get<std::string>() + "=" + band["color"].get<std::string>());
        return colours;
    }

    Harness harness;
};

TEST_F(PlayerRecordTest, AReportedGameReplaysFromItsSeedAndLevel) {
    // A player's game: no seed given, so the play draws its own; level 3 onwards recolour at random.
    harness.Execute("level 1");
    harness.State();
    for (int level = 0; level < 2; ++level) {
        harness.Execute("solve");
        harness.Execute("wait 5");
        harness.Execute("press NextButton");
        harness.Execute("wait 1");
    }
    Json state = harness.State();
    const Json report = StartReport(state);
    ASSERT_TRUE(report.is_object()) << state["analytics"].dump();
    ASSERT_TRUE(report["properties"]["seed"].is_number_unsigned()) << report.dump();
    const std::vector<std::string> colours = Colours(state);
    std::mt19937 random(5);
    const std::vector<std::string> taps = PlayRandomly(random);
    const Json end = harness.State();

    // The replay: a fresh install, the reported seed and level, the same taps.
    harness.Execute("store clear");
    harness.Execute("seed " + std::to_string(report["properties"]["seed"].get<uint32_t>()));
    harness.Execute(LevelLine(report));
    state = harness.State();
    EXPECT_EQ(StartReport(state)["properties"], report["properties"]);
    EXPECT_EQ(Colours(state), colours);
    for (const std::string& tap : taps) {
        harness.Execute("tapband " + tap);
        harness.Execute("wait 1");
    }
    const Json replayed = harness.State();
    EXPECT_EQ(replayed["gameState"], end["gameState"]);
    EXPECT_EQ(replayed["rack"], end["rack"]);
    EXPECT_EQ(replayed["bands"], end["bands"]);

    // Other seeds deal the same level other colours. A small level can draw the same colours from the
    // next seed by chance, so a few seeds are tried: a seed that is not used deals the same every time.
    bool dealtOtherColours = false;
    for (uint32_t other = 1; other <= 8 && !dealtOtherColours; ++other) {
        harness.Execute("seed " + std::to_string((report["properties"]["seed"].get<uint32_t>() ^ other)));
        harness.Execute(LevelLine(report));
        dealtOtherColours = Colours(harness.State()) != colours;
    }
    EXPECT_TRUE(dealtOtherColours);
}

TEST_F(PlayerRecordTest, TheStatsPanelShowsWinsLossesStreaksUndosNailsAndTime) {
    harness.Execute("seed 2");
    harness.Execute("level 1");
    harness.Execute("solve");
    harness.Execute("wait 3");
    harness.Execute("level 2");
    harness.Execute("solve");
    harness.Execute("wait 3");
    // Level 7: four colours, so the rack fills; one undo and one extra nail on the way.
    harness.Execute("level 7");
    std::mt19937 random(1);
    const Json state = harness.State();
    std::vector<std::string> playable;
    for (const Json& band : state["bands"])
        if (band["playable"].get<bool>()) playable.push_back(band["name"]);
    harness.Execute("tapband " + playable.front());
    harness.Execute("wait 1");
    harness.Execute("press UndoButton");
    // The extra nail as its purchase uses it (the button itself unlocks at a later level).
    for (GameObject* o : SceneManager::GetActiveScene()->GetRootGameObjects())
        for (MoreNailsPowerup* nails : o->GetComponentsInChildren<MoreNailsPowerup>(true)) nails->Use();
    harness.Execute("wait 1");
    PlayRandomly(random, true);
    ASSERT_EQ(harness.State()["gameState"], "Fail");

    const PlayerRecord record = PlayerStats::Read();
    EXPECT_EQ(record.won, 2);
    EXPECT_EQ(record.lost, 1);
    EXPECT_EQ(record.streak, 0);
    EXPECT_EQ(record.bestStreak, 2);
    EXPECT_EQ(record.undos, 1);
    EXPECT_EQ(record.extraNails, 1);
    EXPECT_GT(record.secondsPlayed, 5.0);
    // Counts are stored at once, and the time at the level's end.
    EXPECT_EQ(PlayerPrefs::GetInt("STATS_WON", 0), 2);
    EXPECT_NEAR(PlayerPrefs::GetFloat("STATS_SECONDS_PLAYED", 0.0f), record.secondsPlayed, 0.1);

    // The level screen of the retried level has the stats button.
    harness.Execute("wait 3");
    harness.Execute("press RetryButton");
    harness.Execute("wait 1");
    harness.Execute("press StatsButton");
    StatsPanel* panel = nullptr;
    for (GameObject* o : SceneManager::GetActiveScene()->GetRootGameObjects())
        if (auto* found = o->GetComponent<StatsPanel>()) panel = found;
    ASSERT_TRUE(panel && panel->panel && panel->body);
    EXPECT_TRUE(panel->panel->activeSelf());
    EXPECT_EQ(panel->body->text, PlayerStats::Summary(record));
    EXPECT_NE(panel->body->text.find("Levels won: 2\nLevels lost: 1\nBest streak: 2\nUndos used: 1\n"
                                     "Extra nails used: 1\nTime played: "),
              std::string::npos);
    harness.Execute("press StatsCloseButton");
    EXPECT_FALSE(panel->panel->activeSelf());
}

TEST(PlayerStatsTest, TheSummaryTellsHoursAndMinutes) {
    PlayerRecord r;
    r.secondsPlayed = 59;
    EXPECT_NE(PlayerStats::Summary(r).find("Time played: 0 min"), std::string::npos);
    r.secondsPlayed = 2 * 3600 + 5 * 60 + 30;
    EXPECT_NE(PlayerStats::Summary(r).find("Time played: 2 h 5 min"), std::string::npos);
}
}  // namespace
