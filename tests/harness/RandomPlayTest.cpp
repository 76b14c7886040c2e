// Random play on the shipped boards: random taps on playable bands, random gaps of 0 to 1 s (and always a
// move inside a match's pause while one is pending) and random undos. Once everything has settled no level
// is stranded: every colour's copies left on the board and on the rack come in threes, an empty board has
// won, and the game has ended or can still move. Every board is played on the shipped rack; the first
// levels are also played in the game scene itself, whose level flow turns the rack's events into the end.
//
// A tap on a playable band while the rack shows a free slot is always taken, on every shipped level of the
// game scene, at a calm pace and a fast one.
//
// PINBAND_RANDOM_PLAY_SEEDS=N plays N seeds a board (default 1) for a longer run.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "game/Harness.h"
#include "platform/content/Resources.h"
#include "platform/services/MemorySettingsStore.h"
#include "platform/services/SettingsStore.h"
#include "puzzle/ElasticsController.h"
#include "tests/support/CatalogueSample.h"
#include "tests/support/EngineFixture.h"

namespace {

// Long enough for the slowest clear and the all-cleared pause to finish.
constexpr double SettleSeconds = 4.0;
// Moves a play may take before it counts as over (undos can undo progress).
constexpr int MaxMoves = 400;

int SeedsPerBoard() {
    const char* value = std::getenv("PINBAND_RANDOM_PLAY_SEEDS");
    const int n = value ? std::atoi(value) : 0;
    return n > 0 ? n : 1;
}

class RandomPlayTest : public EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        PlayerPrefs::Install(std::make_unique<MemorySettingsStore>());
    }

    void Wait(double seconds) {
        char line[48];
        std::snprintf(line, sizeof line, "wait %.4f", seconds);
        harness.Execute(line);
    }

    // One random play of the level that `start` begins (a board or level command); the settled state line.
    Json Play(const std::string& start, uint32_t seed) {
        harness.Execute("seed " + std::to_string(seed));
        harness.Execute(start);
        const ElasticsController& rack = *ElasticsController::Instance;
        std::mt19937 random(seed);
        auto chance = [&](double p) { return std::uniform_real_distribution<double>(0, 1)(random) < p; };
        for (int move = 0; move < MaxMoves; ++move) {
            Json state = harness.State();
            if (state["gameState"] != "Play") break;
            std::vector<std::string> playable;
            for (const Json& band : state["bands"])
                if (band["playable"].get<bool>()) playable.push_back(band["name"]);
            if (playable.empty() || chance(0.12)) {
                harness.Execute("undo");
            } else {
                harness.Execute(
                    "tapband " +
                    playable[std::uniform_int_distribution<size_t>(0, playable.size() - 1)(random)]);
            }
            // While a match waits in its pause the next move falls inside it.
            const double longest = rack.NoMatchPending() ? 1.0 : 0.9 * rack.delayBeforeMatchFeedback;
            Wait(std::uniform_real_distribution<double>(0, longest)(random));
        }
        Wait(SettleSeconds);
        return harness.State();
    }

    Harness harness;
};

// The settled state of a play holds no stranded level; counts its outcome.
void ExpectNotStranded(const Json& state, std::map<std::string, int>& outcomes) {
    std::map<std::string, int> copies;
    int onBoard = 0;
    bool playable = false;
    for (const Json& band : state["bands"])
        if (band["onBoard"].get<bool>()) {
            ++copies[band["color"]];
            ++onBoard;
            playable = playable || band["playable"].get<bool>();
        }
    bool freeSlot = false;
    for (const Json& slot : state["rack"]) {
        if (slot["color"].is_null())
            freeSlot = true;
        else
            ++copies[slot["color"]];
        EXPECT_FALSE(slot["clearing"].get<bool>()) << "a clear still running after settling";
    }
    for (const auto& [colour, n] : copies) EXPECT_EQ(n % 3, 0) << colour << ": " << n << " left";
    const std::string outcome = state["gameState"];
    if (onBoard == 0) {
        EXPECT_EQ(outcome, "End") << state["rack"].dump();
    }
    EXPECT_TRUE(outcome == "End" || outcome == "Fail" || (playable && freeSlot))
        << outcome << " with no move left: " << state["rack"].dump();
    ++outcomes[outcome];
}

TEST_F(RandomPlayTest, NoShippedBoardIsStrandedByTapSpeedOrUndos) {
    const std::vector<std::string> boards = CatalogueSample(Resources::List("Levels"));
    ASSERT_FALSE(boards.empty());
    const int seeds = SeedsPerBoard();
    std::map<std::string, int> outcomes;
    for (size_t b = 0; b < boards.size(); ++b)
        for (int s = 1; s <= seeds; ++s) {
            const auto seed = static_cast<uint32_t>(1009 * s + b);
            SCOPED_TRACE(boards[b] + " seed " + std::to_string(seed));
            ExpectNotStranded(Play("board " + boards[b], seed), outcomes);
            if (HasFailure()) return;
        }
    // The plays reach both ends, so the checks above saw wins and losses.
    EXPECT_GT(outcomes["End"], 0);
    EXPECT_GT(outcomes["Fail"], 0);
}

// Levels 2 to 10 in the game scene, reached as a player reaches them: its own rack, and its level flow
// ending the level.
TEST_F(RandomPlayTest, NoEarlyLevelOfTheGameSceneIsStranded) {
    std::map<std::string, int> outcomes;
    for (int level = 2; level <= 10; ++level) {
        SCOPED_TRACE("level " + std::to_string(level));
        ExpectNotStranded(Play("level " + std::to_string(level), static_cast<uint32_t>(level)), outcomes);
        if (HasFailure()) return;
    }
    EXPECT_GT(outcomes["End"], 0);
}

// The band's entry in a state line.
const Json& BandIn(const Json& state, const std::string& name) {
    for (const Json& band : state["bands"])
        if (band["name"] == name) return band;
    static const Json none;
    return none;
}

// A slot the player sees empty (no copy and nothing being cleared on it), with no notice over the board.
bool ShowsAFreeSlot(const Json& state) {
    for (const Json& panel : state["panels"])
        if (panel == "deadEnd") return false;
    for (const Json& slot : state["rack"])
        if (slot["color"].is_null() && !slot["clearing"].get<bool>()) return true;
    return false;
}

// Plays the level that `start` begins with random taps and undos, `gap` seconds apart, and checks every
// tap on a playable band while a slot showed free: the band is off the board and nothing put it back.
void ExpectEveryFairTapTaken(Harness& harness, const std::string& start, uint32_t seed, double gap) {
    harness.Execute("seed " + std::to_string(seed));
    harness.Execute(start);
    std::mt19937 random(seed);
    char wait[48];
    std::snprintf(wait, sizeof wait, "wait %.4f", gap);
    Json state = harness.State();
    for (int move = 0; move < MaxMoves && state["gameState"] == "Play"; ++move) {
        std::vector<std::string> playable;
        for (const Json& band : state["bands"])
            if (band["playable"].get<bool>()) playable.push_back(band["name"]);
        if (playable.empty() || std::uniform_int_distribution<int>(0, 9)(random) == 0) {
            harness.Execute("undo");
        } else {
            const std::string name =
                playable[std::uniform_int_distribution<size_t>(0, playable.size() - 1)(random)];
            const bool fair = ShowsAFreeSlot(state);
            harness.Execute("tapband " + name);
            if (fair) {
                const Json after = harness.State();
                EXPECT_FALSE(BandIn(after, name)["onBoard"].get<bool>())
                    << "move " << move << ": " << name << " was not taken";
                for (const Json& event : after["events"])
                    EXPECT_NE(event["event"], "OnElasticUndo")
                        << "move " << move << ": " << name << " came back";
                if (::testing::Test::HasFailure()) return;
            }
        }
        harness.Execute(wait);
        state = harness.State();
    }
}

TEST_F(RandomPlayTest, ATapOnAFreeBandWithAFreeSlotIsTaken) {
    const size_t levels = Resources::List("Levels").size();
    ASSERT_GT(levels, 0u);
    std::vector<size_t> all(levels);
    for (size_t i = 0; i < levels; ++i) all[i] = i + 1;
    for (size_t level : CatalogueSample(all))
        for (double gap : {1.0, 0.33}) {
            const auto seed = static_cast<uint32_t>(level * 7 + (gap < 0.5 ? 1 : 0));
            SCOPED_TRACE("level " + std::to_string(level) + " every " + std::to_string(gap) + " s");
            ExpectEveryFairTapTaken(harness, "level " + std::to_string(level), seed, gap);
            if (HasFailure()) return;
        }
}

}  // namespace
