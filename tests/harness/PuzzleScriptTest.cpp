// The real game program playing shipped boards from the QA scripts beside this file: one to a win in the
// solver's order, one to a loss with the rack full, and the plays that once stranded a level (taps inside
// a match's pause, two threes pending at once, an undo inside the pause) all won.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/core/Reflection.h"

namespace {

// Runs `pinband --headless [OPTIONS] --script FILE` on a fresh data folder; the state lines in order and
// what the program wrote on standard error (its log).
struct ScriptRun {
    int exitCode = -1;
    std::vector<Json> states;
    std::string log;
};

std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

ScriptRun RunScript(const std::string& name, const std::string& options = "") {
    const std::filesystem::path script = std::filesystem::path(PINBAND_HARNESS_TEST_DIR) / name;
    const std::filesystem::path data =
        std::filesystem::temp_directory_path() / ("pinband-script-" + std::to_string(::getpid()));
    std::filesystem::remove_all(data);
    std::filesystem::create_directories(data);
    // Every path is this test's own: the executable from the build, the script from the sources.
    const std::filesystem::path log = data.string() + ".log";
    const std::string command = "PINBAND_DATA_DIR='" + data.string() + "' '" + PINBAND_EXECUTABLE +
                                "' --headless " + options + " --script '" + script.string() + "' 2>'" +
                                log.string() + "'";
    ScriptRun run;
    FILE* out = ::popen(command.c_str(), "r");
    if (!out) return run;
    char* line = nullptr;
    size_t capacity = 0;
    while (::getline(&line, &capacity, out) > 0) run.states.push_back(Json::parse(line));
    std::free(line);
    const int status = ::pclose(out);
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.log = ReadFile(log);
    std::filesystem::remove_all(data);
    std::filesystem::remove(log);
    return run;
}

std::vector<std::string> Events(const Json& state, const std::string& name) {
    std::vector<std::string> found;
    for (const Json& e : state["events"])
        if (e["event"] == name) found.push_back(e.contains("band") ? e["band"].get<std::string>() : name);
    return found;
}

int OnBoard(const Json& state) {
    int n = 0;
    for (const Json& band : state["bands"]) n += band["onBoard"].get<bool>() ? 1 : 0;
    return n;
}

TEST(PuzzleScriptTest, AShippedBoardIsWonFromAScript) {
    ScriptRun run = RunScript("win_level10.script");
    ASSERT_EQ(run.exitCode, 0);
    ASSERT_EQ(run.states.size(), 2u);
    const Json& start = run.states[0];
    const Json& end = run.states[1];
    EXPECT_EQ(start["gameState"], "Play");
    EXPECT_EQ(OnBoard(start), 24);
    EXPECT_EQ(start["rack"].size(), 7u);

    EXPECT_EQ(end["gameState"], "End");
    EXPECT_EQ(OnBoard(end), 0);
    for (const Json& slot : end["rack"]) EXPECT_TRUE(slot["color"].is_null()) << slot.dump();
    EXPECT_EQ(Events(end, "OnElasticSelected").size(), 24u);
    EXPECT_EQ(Events(end, "OnElasticCleared").size(), 24u);
    EXPECT_EQ(Events(end, "OnAllElasticsCleared").size(), 1u);
    EXPECT_TRUE(Events(end, "OnPlayerBoardFull").empty());
}

TEST(PuzzleScriptTest, AShippedBoardIsLostWithTheRackFull) {
    ScriptRun run = RunScript("rack_full_level20.script");
    ASSERT_EQ(run.exitCode, 0);
    ASSERT_EQ(run.states.size(), 3u);
    const Json& first = run.states[0];
    const Json& lost = run.states[1];
    const Json& after = run.states[2];

    // The first tap hangs one copy in slot 0.
    EXPECT_EQ(first["gameState"], "Play");
    EXPECT_EQ(Events(first, "OnElasticSelected"), std::vector<std::string>{"Elastic34"});
    EXPECT_FALSE(first["rack"][0]["color"].is_null());
    EXPECT_TRUE(first["rack"][1]["color"].is_null());

    EXPECT_EQ(lost["gameState"], "Fail");
    for (const Json& slot : lost["rack"]) {
        EXPECT_FALSE(slot["color"].is_null()) << slot.dump();
        EXPECT_FALSE(slot["clearing"].get<bool>()) << slot.dump();
    }
    // The last placement filled the rack: the board-full event is its last word.
    ASSERT_FALSE(lost["events"].empty());
    EXPECT_EQ(lost["events"].back()["event"], "OnPlayerBoardFull");
    EXPECT_TRUE(Events(lost, "OnAllElasticsCleared").empty());

    // A tap after the loss changes nothing.
    EXPECT_EQ(after["gameState"], "Fail");
    EXPECT_EQ(after["rack"], lost["rack"]);
    EXPECT_EQ(OnBoard(after), OnBoard(lost));
    EXPECT_TRUE(after["events"].empty());
}

TEST(PuzzleScriptTest, TapsAndUndosInsideAMatchPauseStillWin) {
    struct Case {
        const char* script;
        size_t states;
        int bands;
    };
    const Case cases[] = {
        {"fast_taps_level3.script", 1, 9},
        {"two_threes_level2.script", 2, 6},
        {"undo_in_pause_level3.script", 2, 9},
    };
    std::vector<ScriptRun> runs;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        const ScriptRun& run = runs.emplace_back(RunScript(c.script));
        ASSERT_EQ(run.exitCode, 0);
        ASSERT_EQ(run.states.size(), c.states);
        const Json& end = run.states.back();
        EXPECT_EQ(end["gameState"], "End");
        EXPECT_EQ(OnBoard(end), 0);
        for (const Json& slot : end["rack"]) EXPECT_TRUE(slot["color"].is_null()) << end["rack"].dump();
        int cleared = 0, allCleared = 0;
        for (const Json& state : run.states) {
            cleared += static_cast<int>(Events(state, "OnElasticCleared").size());
            allCleared += static_cast<int>(Events(state, "OnAllElasticsCleared").size());
        }
        EXPECT_EQ(cleared, c.bands);
        EXPECT_EQ(allCleared, 1);
    }

    // The undone third green called its match off: the other two wait on the rack, not being cleared.
    const Json& afterUndo = runs[2].states[0];
    EXPECT_EQ(OnBoard(afterUndo), 4);
    EXPECT_EQ(Events(afterUndo, "OnElasticCleared").size(), 3u);  // the three whites only
    int greens = 0;
    for (const Json& slot : afterUndo["rack"]) {
        greens += slot["color"] == "Green" ? 1 : 0;
        EXPECT_FALSE(slot["clearing"].get<bool>());
    }
    EXPECT_EQ(greens, 2);
}

// Saved random plays whose last tap, on a free band with slots showing empty, made the board unwinnable:
// the "No way through" notice came up under the finger and its Undo button took the same press, so the
// band was taken, thrown back and an Undo freebie spent. The tap now takes the band and nothing else.
TEST(PuzzleScriptTest, ATapThatEndsAllHopeIsStillTakenAndNotUndone) {
    const std::pair<const char*, const char*> cases[] = {
        {"fair_tap_level27.script", "Elastic18"},
        {"fair_tap_level36.script", "Elastic29"},
        {"fair_tap_level71.script", "Elastic49"},
    };
    for (const auto& [script, band] : cases) {
        SCOPED_TRACE(script);
        const ScriptRun run = RunScript(script);
        ASSERT_EQ(run.exitCode, 0);
        ASSERT_EQ(run.states.size(), 2u);
        const Json& before = run.states[0];
        const Json& after = run.states[1];
        EXPECT_EQ(before["gameState"], "Play");
        int freeSlots = 0;
        for (const Json& slot : before["rack"]) freeSlots += slot["color"].is_null() ? 1 : 0;
        EXPECT_GE(freeSlots, 2) << before["rack"].dump();

        EXPECT_EQ(Events(after, "OnElasticSelected"), std::vector<std::string>{band});
        EXPECT_TRUE(Events(after, "OnElasticUndo").empty()) << after["events"].dump();
        EXPECT_EQ(after["freebies"]["UNDO"], 2);
        // The notice that came up stays up over the board, and the band stays off it.
        EXPECT_NE(std::find(after["panels"].begin(), after["panels"].end(), "deadEnd"),
                  after["panels"].end());
        for (const Json& entry : after["bands"]) {
            if (entry["name"] == band) {
                EXPECT_FALSE(entry["onBoard"].get<bool>());
            }
        }
    }
}

}  // namespace

// The bands' debug lines are the same with the cover graph answering as they were when every segment swept
// for itself (the log beside the script was written then); as shipped the same play writes no line at all.
TEST(PuzzleScriptTest, DebugLinesAsKeptAndNoneAsShipped) {
    const std::string recorded =
        ReadFile(std::filesystem::path(PINBAND_HARNESS_TEST_DIR) / "debug_lines_level10.log");
    ASSERT_FALSE(recorded.empty());
    const ScriptRun kept = RunScript("debug_lines_level10.script", "--log info");
    const ScriptRun shipped = RunScript("debug_lines_level10.script");
    ASSERT_EQ(kept.exitCode, 0);
    ASSERT_EQ(shipped.exitCode, 0);
    EXPECT_EQ(kept.log, recorded);
    EXPECT_EQ(shipped.log, "");
    // The log changes nothing else.
    ASSERT_EQ(kept.states.size(), 1u);
    EXPECT_EQ(kept.states, shipped.states);
    EXPECT_EQ(Events(kept.states[0], "OnElasticSelected"),
              (std::vector<std::string>{"Elastic22", "Elastic10", "Elastic21", "Elastic14", "Elastic14"}));
    EXPECT_EQ(Events(kept.states[0], "OnElasticUndo"), std::vector<std::string>{"Elastic14"});
}
