/*
 * Feeds short scripts to the harness through string streams and checks the exit code and the JSON
 * lines it prints. The fixture parses the output into `lines`, replacing what the last script
 * left, so checks apply to the latest run only. Good scripts return 0; a bad line returns 1 and
 * prints one error object with the message and line number.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "game/Harness.h"
#include "platform/core/Time.h"
#include "platform/services/SettingsStore.h"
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
        // Parsing throws on text that is not JSON, so each run also checks the output format.
        for (std::string l; std::getline(printed, l);) lines.push_back(Json::parse(l));
        return code;
    }
    std::vector<Json> lines;
};
}  // namespace

// Only the two `state` commands print, which is why six script lines give two output lines.
TEST_F(HarnessTest, StepsTimeAndPrintsStateLines) {
    ASSERT_EQ(Run("seed 7\n# a comment\nframes 3\nstate\nwait 1\nstate\n"), 0);
    ASSERT_EQ(lines.size(), 2u);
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
        // Numbers a script could use to make the game work without end, or that are no numbers at all.
        {"frames 2147483647\n", "2147483647 is outside 0 to 36000 (usage: frames N)"},
        {"frames 99999999999\n", "not a whole number: 99999999999 (usage: frames N)"},
        {"frames -1\n", "-1 is outside 0 to 36000 (usage: frames N)"},
        {"wait inf\n", "inf is outside 0 to 600 (usage: wait SECONDS)"},
        {"wait nan\n", "nan is outside 0 to 600 (usage: wait SECONDS)"},
        {"wait 1e400\n", "not a number: 1e400 (usage: wait SECONDS)"},
        {"wait -1\n", "-1 is outside 0 to 600 (usage: wait SECONDS)"},
        {"tap nan 10\n", "nan is outside -100000 to 100000 (usage: tap X Y)"},
        {"tap 10 1e39\n", "1e39 is outside -100000 to 100000 (usage: tap X Y)"},
        // Bytes that are not UTF-8 come back replaced, in a line that is still JSON.
        {"fly\xff\xfe\n", "unknown command: fly\xef\xbf\xbd\xef\xbf\xbd"},
    };
    for (auto& [script, message] : cases) {
        EXPECT_EQ(Run(script), 1) << script;
        ASSERT_EQ(lines.size(), 1u) << script;
        EXPECT_EQ(lines[0]["error"], message);
    }
    // Line numbers count from 1, and the good first line prints nothing, so the error is
    // `lines[0]`.
    Run("frames 1\nfly\n");
    EXPECT_EQ(lines[0]["line"], 2);
}

TEST_F(HarnessTest, WaitThatGameTimeCannotReachFailsInsteadOfStoppingSilently) {
    // At this scale 600 game seconds need 600000 unscaled ones, far beyond what the frame limit
    // covers.
    Time::timeScale = 0.001f;
    EXPECT_EQ(Run("wait 600\n"), 1);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0]["error"], "game time did not reach 600 seconds in 36000 frames (time scale 0.001)");
    // The wait used up its whole frame allowance before giving up.
    EXPECT_EQ(Time::frameCount, Harness::MaxFrames);
}
