// The real game program played through its QA script harness, as a tester would: a fresh install from
// the first scene through the start-up gate, a level won by taps, the next one started from the win
// panel, a loss and a retry, progress kept across a restart of the program, and the analytics file.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/core/Reflection.h"
#include "tests/harness/GameProcess.h"

namespace {

std::vector<std::string> EventNames(const Json& analytics) {
    std::vector<std::string> names;
    for (const Json& line : analytics) {
        std::string name = line["event"];
        if (line.contains("levelComplete")) name += line["levelComplete"].get<bool>() ? " won" : " lost";
        if (line.contains("level")) name += " " + line["level"].get<std::string>();
        names.push_back(name);
    }
    return names;
}

std::set<std::string> BandNames(const Json& state) {
    std::set<std::string> names;
    for (const Json& band : state["bands"]) names.insert(band["name"].get<std::string>());
    return names;
}

// A band that can be tapped now whose colour would not complete a three on the rack, if there is one.
std::string BandThatFillsTheRack(const Json& state) {
    std::map<std::string, int> hanging;
    for (const Json& slot : state["rack"])
        if (!slot["color"].is_null() && !slot["clearing"].get<bool>())
            ++hanging[slot["color"].get<std::string>()];
    std::string best;
    int bestCount = 3;
    for (const Json& band : state["bands"]) {
        if (!band["onBoard"].get<bool>() || !band["playable"].get<bool>()) continue;
        const int count = hanging[band["color"].get<std::string>()];
        if (count < bestCount) bestCount = count, best = band["name"].get<std::string>();
    }
    return best;
}

// The first shipped level with four colours: with seven holder nails and two copies of each colour the
// rack can be filled without a match.
constexpr int FirstLosableLevel = 7;

class GameScriptTest : public ::testing::Test {
  protected:
    void SetUp() override {
        signal(SIGPIPE, SIG_IGN);
        folder = ::testing::TempDir() + "pinband-harness-" + std::to_string(getpid());
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        log = folder + "/stderr.log";
    }
    void TearDown() override {
        if (!HasFailure())
            std::filesystem::remove_all(folder);
        else
            std::cerr << "kept " << folder << " (the game's log is stderr.log)\n";
    }
    std::string folder;
    std::string log;
};

}  // namespace

TEST_F(GameScriptTest, AFreshInstallPlaysWinsLosesRetriesAndKeepsItsProgress) {
    const std::string Lost = std::to_string(FirstLosableLevel);
    {
        GameProcess game(folder, log);
        game.Send("seed 7");
        game.Send("scene Start");
        Json s = game.State();
        EXPECT_EQ(s["scene"], "Start");
        EXPECT_EQ(s["levelIndex"], 0);
        EXPECT_EQ(s["shownLevel"], 1);

        // The gate opens the game once the analytics start-up has finished (well before its fallback).
        game.Send("wait 1");
        s = game.State();
        ASSERT_EQ(s["scene"], "Game");
        EXPECT_EQ(s["gameState"], "Play");
        EXPECT_EQ(s["panels"], Json::array({"inGame"}));
        EXPECT_EQ(EventNames(s["analytics"]), (std::vector<std::string>{"game_started 1"}));
        ASSERT_FALSE(s["bands"].empty());

        // Level 1 won by taps; the win panel's button starts the next level.
        game.Send("solve");
        game.Send("wait 1");
        s = game.State();
        ASSERT_EQ(s["gameState"], "End");
        EXPECT_EQ(s["panels"], Json::array({"win"}));
        EXPECT_EQ(s["levelIndex"], 1);
        EXPECT_EQ(s["shownLevel"], 2);
        EXPECT_EQ(EventNames(s["analytics"]), (std::vector<std::string>{"game_finished won 1"}));
        game.Send("press NextButton");
        game.Send("frames 2");
        s = game.State();
        EXPECT_EQ(s["gameState"], "Play");
        EXPECT_EQ(s["panels"], Json::array({"inGame"}));
        EXPECT_EQ(s["levelIndex"], 1);
        EXPECT_EQ(EventNames(s["analytics"]), (std::vector<std::string>{"game_started 2"}));

        // An undo puts the band back and is reported with the level's number.
        const std::string first = BandThatFillsTheRack(s);
        ASSERT_FALSE(first.empty());
        game.Send("tapband " + first);
        game.Send("wait 0.2");
        game.Send("press UndoButton");
        game.Send("frames 1");
        s = game.State();
        EXPECT_EQ(EventNames(s["analytics"]), (std::vector<std::string>{"Undo_Level_2"}));
        for (const Json& band : s["bands"])
            if (band["name"] == first) {
                EXPECT_TRUE(band["onBoard"].get<bool>());
            }

        // The first boards have too few colours to fill the rack: win on to the first one that can be lost.
        for (int level = 2; level < FirstLosableLevel; ++level) {
            SCOPED_TRACE("level " + std::to_string(level));
            game.Send("solve");
            game.Send("wait 1");
            s = game.State();
            ASSERT_EQ(s["gameState"], "End");
            EXPECT_EQ(s["shownLevel"], level + 1);
            game.Send("press NextButton");
            game.Send("frames 2");
        }
        s = game.State();
        ASSERT_EQ(s["levelIndex"], FirstLosableLevel - 1);
        ASSERT_EQ(s["shownLevel"], FirstLosableLevel);
        const std::set<std::string> losable = BandNames(s);

        // Fill the rack without completing a three until the level is lost.
        for (int taps = 0; taps < 40 && s["gameState"] == "Play"; ++taps) {
            const std::string band = BandThatFillsTheRack(s);
            ASSERT_FALSE(band.empty()) << "no band left to tap: " << s.dump();
            game.Send("tapband " + band);
            game.Send("wait 1");
            s = game.State();
        }
        ASSERT_EQ(s["gameState"], "Fail") << "the level was not lost by filling the rack";
        EXPECT_EQ(s["panels"], Json::array({"lose"}));
        EXPECT_EQ(s["levelIndex"], FirstLosableLevel - 1);
        EXPECT_EQ(s["shownLevel"], FirstLosableLevel);
        EXPECT_EQ(EventNames(s["analytics"]),
                  (std::vector<std::string>{"game_finished lost " + std::to_string(FirstLosableLevel)}));

        // The retry replays the same level from the start.
        game.Send("press RetryButton");
        game.Send("frames 2");
        s = game.State();
        EXPECT_EQ(s["gameState"], "Play");
        EXPECT_EQ(s["levelIndex"], FirstLosableLevel - 1);
        EXPECT_EQ(s["shownLevel"], FirstLosableLevel);
        EXPECT_EQ(BandNames(s), losable);
        for (const Json& band : s["bands"]) EXPECT_TRUE(band["onBoard"].get<bool>()) << band.dump();
        EXPECT_EQ(game.Finish(), 0);
    }
    {
        // A second run of the program carries on where the first one stopped.
        GameProcess game(folder, log);
        game.Send("scene Start");
        game.Send("wait 1");
        Json s = game.State();
        EXPECT_EQ(s["scene"], "Game");
        EXPECT_EQ(s["levelIndex"], FirstLosableLevel - 1);
        EXPECT_EQ(s["shownLevel"], FirstLosableLevel);
        EXPECT_EQ(EventNames(s["analytics"]), (std::vector<std::string>{"game_started " + Lost}));
        EXPECT_EQ(game.Finish(), 0);
    }

    // Both runs reported to the analytics file in the data folder, one JSON object a line.
    std::ifstream file(folder + "/analytics.jsonl");
    ASSERT_TRUE(file) << "no analytics file";
    Json lines = Json::array();
    for (std::string line; std::getline(file, line);) {
        lines.push_back(Json::parse(line));
        EXPECT_TRUE(lines.back().contains("time"));
    }
    std::vector<std::string> expected = {"game_started 1", "game_finished won 1", "game_started 2",
                                         "Undo_Level_2"};
    for (int level = 2; level < FirstLosableLevel; ++level)
        expected.insert(expected.end(), {"game_finished won " + std::to_string(level),
                                         "game_started " + std::to_string(level + 1)});
    expected.insert(expected.end(),
                    {"game_finished lost " + Lost, "game_started " + Lost, "game_started " + Lost});
    EXPECT_EQ(EventNames(lines), expected);
}

TEST_F(GameScriptTest, CoinsAreEarnedSpentOnUndoAnUpgradeAndASkinAndKeptAcrossARestart) {
    // What a won level pays: 50 for the win, 10 more per level of the reward upgrade, 2 per band.
    auto reward = [](const Json& s, int upgrade) {
        return 50.0 + 10.0 * upgrade + 2.0 * static_cast<double>(s["bands"].size());
    };
    double coins = 0;
    {
        GameProcess game(folder, log);
        game.Send("store clear");
        game.Send("level 1");
        Json s = game.State();
        ASSERT_EQ(s["coins"], 0.0);
        EXPECT_EQ(s["freebies"], (Json{{"UNDO", 2}, {"EXTRA_NAIL", 1}, {"HINT", 3}, {"CONTINUE", 0}}));
        EXPECT_EQ(s["pricedButtons"]["ExtraNailPowerup"]["state"], "locked");
        EXPECT_EQ(s["skin"], (Json{{"index", 0}, {"name", "Meadow"}, {"progress", 0}}));

        // Three wins, each collected on the win panel; the third completes the next skin.
        for (int level = 0; level < 3; ++level) {
            SCOPED_TRACE("level " + std::to_string(level + 1));
            const double earned = reward(s, 0);
            game.Send("solve");
            game.Send("wait 2");
            s = game.State();
            ASSERT_EQ(s["gameState"], "End");
            EXPECT_EQ(s["levelCurrency"], earned);
            EXPECT_EQ(s["coins"], coins) << "nothing is credited before the collection";
            game.Send("press CollectButton");
            game.Send("wait 2");
            coins += earned;
            s = game.State();
            EXPECT_EQ(s["coins"], coins);
            game.Send("press NextButton");
            game.Send("frames 2");
            s = game.State();
            ASSERT_EQ(s["gameState"], "Play");
            if (level == 1) {
                EXPECT_EQ(s["pricedButtons"]["ExtraNailPowerup"]["state"], "affordable");
            }
        }
        EXPECT_EQ(s["skin"], (Json{{"index", 1}, {"name", "Dusk"}, {"progress", 0}}));
        EXPECT_NE(s["pricedButtons"]["ExtraNailPowerup"]["state"], "locked")
            << "unlocked for good on level 3";

        // Undo: the two freebies first, then the first coin price.
        for (int undo = 0; undo < 3; ++undo) {
            const std::string band = BandThatFillsTheRack(s);
            ASSERT_FALSE(band.empty());
            game.Send("tapband " + band);
            game.Send("wait 0.2");
            game.Send("press UndoButton");
            game.Send("frames 1");
            s = game.State();
        }
        coins -= 40;
        EXPECT_EQ(s["coins"], coins);
        EXPECT_EQ(s["freebies"]["UNDO"], 0);
        EXPECT_EQ(s["pricedButtons"]["UndoPowerup"]["price"], 80.0);
        for (const Json& band : s["bands"]) EXPECT_TRUE(band["onBoard"].get<bool>()) << band.dump();

        // The win after a purchase pays what the level earned, not less; then the upgrade is bought.
        const double earned = reward(s, 0);
        game.Send("solve");
        game.Send("wait 2");
        game.Send("press CollectButton");
        game.Send("wait 2");
        coins += earned;
        s = game.State();
        EXPECT_EQ(s["coins"], coins);
        game.Send("press RewardUpgradeButton");
        game.Send("frames 1");
        coins -= 100;
        s = game.State();
        EXPECT_EQ(s["coins"], coins);
        EXPECT_EQ(s["upgrades"]["WIN_REWARD_UPGRADE"], 1);

        // The daily gift, once.
        game.Send("press NextButton");
        game.Send("frames 2");
        game.Send("press DailyGiftButton");
        game.Send("frames 1");
        coins += 50;
        s = game.State();
        EXPECT_EQ(s["coins"], coins);
        EXPECT_EQ(game.Finish(), 0);
    }
    {
        // A second run of the program keeps the balance, the freebies used, the upgrade, the skin and the
        // gift.
        GameProcess game(folder, log);
        game.Send("scene Start");
        game.Send("wait 1");
        Json s = game.State();
        ASSERT_EQ(s["scene"], "Game");
        EXPECT_EQ(s["coins"], coins);
        EXPECT_EQ(s["freebies"]["UNDO"], 0);
        EXPECT_EQ(s["upgrades"]["WIN_REWARD_UPGRADE"], 1);
        EXPECT_EQ(s["skin"]["name"], "Dusk");
        EXPECT_NE(s["pricedButtons"]["ExtraNailPowerup"]["state"], "locked");

        // The next skin bought on the win panel for its price; the level's own step counts first.
        game.Send("solve");
        game.Send("wait 0.1");
        game.Send("coins 1000");
        game.Send("press BuySkinButton");
        game.Send("wait 2");
        s = game.State();
        EXPECT_EQ(s["coins"], 1000.0 - 350.0);
        EXPECT_EQ(s["skin"], (Json{{"index", 2}, {"name", "Ember"}, {"progress", 0}}));
        game.Send("press NextButton");
        game.Send("frames 2");
        s = game.State();
        EXPECT_EQ(s["skin"]["name"], "Ember");

        game.Send("press DailyGiftButton");
        EXPECT_THROW(game.State(), std::runtime_error) << "one gift a day: the spent variant shows";
        EXPECT_EQ(game.Finish(), 1);
    }
}

TEST_F(GameScriptTest, TheSkinGalleryWearsAndBuysLooksThatAreKeptAndTheBoardWaitsWhileItIsOpen) {
    auto owned = [](const Json& s) { return s["skins"]["owned"].get<std::vector<std::string>>(); };
    {
        GameProcess game(folder, log);
        game.Send("store clear");
        game.Send("level 10");
        game.Send("coins 600");
        Json s = game.State();
        // Nine wins earned the four skins progress unlocks; "New skin" offers the cheapest bought one.
        EXPECT_EQ(owned(s), (std::vector<std::string>{"Meadow", "Dusk", "Ember", "Frost"}));
        EXPECT_EQ(s["skins"]["offered"], "Lagoon");
        EXPECT_EQ(s["boardTheme"], (Json{{"name", "Slate"}, {"owned", {"Slate"}}}));
        std::string band;
        for (const Json& b : s["bands"])
            if (b["playable"].get<bool>() && band.empty()) band = b["name"];
        ASSERT_FALSE(band.empty());

        // The board waits under the gallery: the touch picker works only in play.
        game.Send("press SkinsButton");
        s = game.State();
        EXPECT_EQ(s["gameState"], "Pause");

        // An owned skin is worn for nothing; bought looks are charged once and worn.
        game.Send("press SkinTile_Frost");
        s = game.State();
        EXPECT_EQ(s["skin"]["name"], "Frost");
        EXPECT_EQ(s["coins"], 600.0);
        game.Send("press SkinTile_Aurora");
        game.Send("press SkinTile_Aurora");
        s = game.State();
        EXPECT_EQ(s["coins"], 600.0 - 390.0);
        EXPECT_EQ(s["skin"]["name"], "Aurora");
        game.Send("press ThemeTile_Navy");
        s = game.State();
        EXPECT_EQ(s["coins"], 210.0) << "the balance is short of the theme";
        EXPECT_EQ(s["boardTheme"]["name"], "Slate");
        EXPECT_EQ(s["sounds"], (Json{"Sounds/Refusal"}));
        game.Send("press ThemeTile_Walnut");
        s = game.State();
        EXPECT_EQ(s["coins"], 30.0);
        EXPECT_EQ(s["boardTheme"], (Json{{"name", "Walnut"}, {"owned", {"Slate", "Walnut"}}}));

        // Closed, the level goes on where it was.
        game.Send("press SkinGalleryClose");
        game.Send("tapband " + band);
        game.Send("wait 0.5");
        s = game.State();
        EXPECT_EQ(s["gameState"], "Play");
        for (const Json& b : s["bands"]) {
            if (b["name"] == band) {
                EXPECT_FALSE(b["onBoard"].get<bool>());
            }
        }

        // From the win panel the gallery sells the rest; then "New skin" has nothing left to sell.
        game.Send("solve");
        game.Send("wait 2");
        game.Send("coins 2000");
        game.Send("press WinSkinsButton");
        for (const char* skin : {"Lagoon", "Blossom", "Dunes"})
            game.Send(std::string("press SkinTile_") + skin);
        game.Send("press SkinGalleryClose");
        s = game.State();
        EXPECT_EQ(s["gameState"], "End");
        EXPECT_EQ(s["coins"], 2000.0 - 225.0 - 290.0 - 340.0);
        EXPECT_EQ(s["skins"]["offered"], nullptr);
        EXPECT_EQ(s["skin"]["name"], "Dunes");
        game.Send("press BuySkinButton");
        EXPECT_THROW(game.State(), std::runtime_error) << "\"All skins owned\" takes no click";
        EXPECT_EQ(game.Finish(), 1);
    }
    {
        // The next run of the program wears and owns what the player chose.
        GameProcess game(folder, log);
        game.Send("scene Start");
        game.Send("wait 1");
        Json s = game.State();
        EXPECT_EQ(s["skin"]["name"], "Dunes");
        EXPECT_EQ(owned(s).size(), 8u);
        EXPECT_EQ(s["boardTheme"]["name"], "Walnut");
        EXPECT_EQ(game.Finish(), 0);
    }
}
