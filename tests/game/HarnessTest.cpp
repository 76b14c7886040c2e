/*
 * Feeds short scripts to the harness through string streams and checks the exit code and the JSON
 * lines it prints. Run makes a new Harness for each script and replaces `lines`, so a test must
 * look at one script's output before running the next.
 */
#include "game/Harness.h"

#include <gtest/gtest.h>

#include <sstream>

#include "platform/SettingsStore.h"
#include "platform/Time.h"
#include "tests/support/EngineFixture.h"

namespace {
class HarnessTest : public EngineTest {
protected:
    // Runs a script; returns the exit code, the printed lines in `lines`.
    int Run(const std::string& script) {
        std::istringstream in(script);
        std::ostringstream out;
        int code = Harness().Run(in, out);
        lines.clear();
        std::istringstream printed(out.str());
        // Every printed line has to be JSON; anything else makes the parse throw and fails the
        // test.
        for (std::string l; std::getline(printed, l);) lines.push_back(Json::parse(l));
        return code;
    }
    std::vector<Json> lines;
};
}  // namespace

TEST_F(HarnessTest, StepsTimeAndPrintsStateLines) {
    ASSERT_EQ(Run("seed 7\n# a comment\nframes 3\nstate\nwait 1\nstate\n"), 0);
    ASSERT_EQ(lines.size(), 2u);
    // Only `frames 3` has advanced the game here: the seed and the comment line take no frame.
    EXPECT_EQ(lines[0]["frame"], 3);
    EXPECT_GE(lines[1]["time"].get<double>(), 1.0);
}

TEST_F(HarnessTest, StoreClearWipesTheSettings) {
    PlayerPrefs::SetInt("_CurrentLevel", 4);
    ASSERT_EQ(Run("store clear\n"), 0);
    EXPECT_FALSE(PlayerPrefs::HasKey("_CurrentLevel"));
}

TEST_F(HarnessTest, BadLinesStopWithAnErrorNamingTheLine) {
    const std::pair<const char*, const char*> cases[] = {
        {"frames 2\nfly away\n", "unknown command: fly"},
        {"frames two\n", "not a whole number: two (usage: frames N)"},
        {"tap 10\n", "usage: tap X Y"},
        {"store keep\n", "usage: store clear"},
    };
    for (auto& [script, message] : cases) {
        EXPECT_EQ(Run(script), 1) << script;
        // The error is the only output, so the valid `frames 2` before it printed nothing.
        ASSERT_EQ(lines.size(), 1u) << script;
        EXPECT_EQ(lines[0]["error"], message);
    }
    Run("frames 1\nfly\n");
    // Script lines are counted from 1.
    EXPECT_EQ(lines[0]["line"], 2);
}
