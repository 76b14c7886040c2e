// The real game program on a settings file that an edit, damage or another program left with numbers
// outside their range: those are refused with one warning and the game starts from their defaults, and
// the numbers within range are played from.
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <string>
#include <vector>

#include "platform/backend/desktop/SqliteSettingsStore.h"
#include "platform/core/Reflection.h"
#include "tests/harness/GameProcess.h"

namespace fs = std::filesystem;

namespace {
// One row of the table: what is written into the settings file before the start, then what the
// running game must report. The two halves differ just where a stored number is refused.
struct StoredProgress {
    const char* what;
    int32_t levelIndex, shownLevel;
    float coins;
    // What the game plays: its level index, shown level and balance.
    int32_t playedIndex, playedShown;
    double playedCoins;
    // An empty list means the log must hold no such warning at all.
    std::vector<std::string> refused;  // named in the warning
};
}  // namespace

TEST(StoredProgressTest, NumbersOutsideTheirRangeAreRefusedWithOneWarning) {
    // With the default action, writing to a pipe whose reader has ended would kill the test
    // process instead of failing an expectation.
    signal(SIGPIPE, SIG_IGN);
    const int32_t intMax = std::numeric_limits<int32_t>::max();
    // Each number is judged on its own: in the last case the index falls back to 0 while the shown
    // level 3 and the 500 coins are kept.
    const StoredProgress cases[] = {
        {"a player at level 3 with 500 coins", 2, 3, 500.0f, 2, 3, 500.0, {}},
        {"a level below zero, a shown level at the integer's end, a debt of 1e30 coins",
         -7,
         intMax,
         -1e30f,
         0,
         1,
         0.0,
         {"_CurrentLevel (-7 is outside", "_ShownLevel (2147483647 is outside",
          "CURRENCY (-1e+30 is outside"}},
        {"a level index at the integer's end", intMax, 3, 500.0f, 0, 3, 500.0, {"_CurrentLevel (2147483647"}},
    };
    // The process id keeps test runs that go on at the same time out of each other's folder.
    const fs::path root = fs::path(::testing::TempDir()) / ("pinband-stored-" + std::to_string(getpid()));
    for (const StoredProgress& c : cases) {
        SCOPED_TRACE(c.what);
        // Starting from an empty folder keeps the values and the log of the previous case out of
        // this one.
        fs::remove_all(root);
        fs::create_directories(root / "data");
        {
            // The inner scope destroys the store before the game opens the same file.
            SqliteSettingsStore store((root / "data" / "settings.db").string());
            store.SetInt("_CurrentLevel", c.levelIndex);
            store.SetInt("_ShownLevel", c.shownLevel);
            store.SetFloat("CURRENCY", c.coins);
            store.SetString("PLAYER_ID", "player-1");
        }
        const fs::path log = root / "game.log";
        {
            GameProcess game((root / "data").string(), log.string());
            game.Send("scene Start");
            game.Send("wait 1");
            const Json s = game.State();
            EXPECT_EQ(s["gameState"], "Play");
            EXPECT_EQ(s["levelIndex"], c.playedIndex);
            EXPECT_EQ(s["shownLevel"], c.playedShown);
            EXPECT_EQ(s["coins"].get<double>(), c.playedCoins);
            EXPECT_EQ(game.Finish(), 0);
        }
        // Read after the game has finished and its object is gone, so the log is complete.
        std::ifstream in(log);
        std::vector<std::string> warnings;
        for (std::string line; std::getline(in, line);)
            if (line.find("refused values outside their range") != std::string::npos)
                warnings.push_back(line);
        if (c.refused.empty()) {
            // The message is evaluated only when the expectation fails, so front() is not called
            // on an empty vector.
            EXPECT_TRUE(warnings.empty()) << warnings.front();
            continue;
        }
        // An ASSERT leaves the test here, which guards the warnings[0] below.
        ASSERT_EQ(warnings.size(), 1u);
        for (const std::string& part : c.refused)
            EXPECT_NE(warnings[0].find(part), std::string::npos) << warnings[0];
    }
    // After a failure the folder stays, holding the files of the last case that ran.
    if (!::testing::Test::HasFailure()) fs::remove_all(root);
}
