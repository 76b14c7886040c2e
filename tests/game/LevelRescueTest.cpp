// The lose panel's Continue in the shipped game, played through the QA harness: a level lost by filling
// the rack is bought back for coins (its last three moves taken back), lost again at a higher price and
// won; it is reported lost once; a purchase that cannot go ahead costs nothing; and the offer shows
// exactly where the position it would leave can still be won.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "economy/PricedButton.h"
#include "game/Harness.h"
#include "platform/services/MemorySettingsStore.h"
#include "platform/services/SettingsStore.h"
#include "solver/BoardModel.h"
#include "solver/LivePosition.h"
#include "solver/PlayModel.h"
#include "solver/Solver.h"
#include "tests/support/EngineFixture.h"

namespace {
class LevelRescueTest : public EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        PlayerPrefs::Install(std::make_unique<MemorySettingsStore>());
    }
    // The state line; its analytics are kept in `reports` as they come.
    Json State() {
        Json s = harness.State();
        for (const Json& line : s["analytics"]) reports.push_back(line);
        return s;
    }
    // Reports so far of that event ("game_finished won", "game_finished lost" or a custom event's name).
    int Reported(const std::string& what) const {
        int n = 0;
        for (const Json& line : reports) {
            std::string name = line["event"];
            if (line.contains("levelComplete")) name += line["levelComplete"].get<bool>() ? " won" : " lost";
            n += name == what;
        }
        return n;
    }
    // Taps playable bands until the level is no longer played; with `careless` false a tap never
    // completes a three while another band would not (the rack fills), else a random playable band.
    Json PlayUntilOver(std::mt19937& random, bool careless) {
        Json s = State();
        for (int taps = 0; taps < 200 && s["gameState"] == "Play"; ++taps) {
            std::map<std::string, int> hanging;
            for (const Json& slot : s["rack"])
                if (!slot["color"].is_null() && !slot["clearing"].get<bool>())
                    ++hanging[slot["color"].get<std::string>()];
            std::vector<std::string> fewest;
            int least = 3;
            std::vector<std::string> playable;
            for (const Json& band : s["bands"]) {
                if (!band["playable"].get<bool>()) continue;
                playable.push_back(band["name"]);
                const int count = hanging[band["color"].get<std::string>()];
                if (count < least) least = count, fewest.clear();
                if (count == least) fewest.push_back(band["name"]);
            }
            const std::vector<std::string>& pool = careless ? playable : fewest;
            if (pool.empty()) break;
            harness.Execute("tapband " +
                            pool[std::uniform_int_distribution<size_t>(0, pool.size() - 1)(random)]);
            harness.Execute("wait 1");
            s = State();
        }
        return s;
    }
    // Clicks the button as a finger would and returns the state a frame later.
    Json Press(const std::string& button) {
        harness.Execute("press " + button);
        harness.Execute("frames 1");
        return State();
    }
    static int FreeSlots(const Json& s) {
        int free = 0;
        for (const Json& slot : s["rack"]) free += slot["color"].is_null();
        return free;
    }
    static int OnBoard(const Json& s) {
        int n = 0;
        for (const Json& band : s["bands"]) n += band["onBoard"].get<bool>();
        return n;
    }
    static bool AnyPlayable(const Json& s) {
        for (const Json& band : s["bands"])
            if (band["playable"].get<bool>()) return true;
        return false;
    }
    static PricedButton* Offer() {
        for (PricedButton* priced : FindObjectsOfType<PricedButton>(true))
            if (priced->gameObject()->name == "ContinueOffer") return priced;
        return nullptr;
    }
    static bool Shown(const std::string& name) {
        GameObject* object = GameObject::Find(name);
        return object && object->activeInHierarchy();
    }

    Harness harness;
    Json reports = Json::array();
};

TEST_F(LevelRescueTest, ALostLevelIsContinuedForCoinsLostAgainAndWonReportedLostOnce) {
    std::mt19937 random(3);
    harness.Execute("seed 3");
    harness.Execute("level 7");
    Json s = PlayUntilOver(random, false);
    ASSERT_EQ(s["gameState"], "Fail") << "the level was not lost by filling the rack";
    EXPECT_EQ(Reported("game_finished lost"), 1);
    ASSERT_TRUE(Shown("ContinueOffer"));
    EXPECT_FALSE(Shown("NoRescueNote"));

    // With too few coins the grey variant shows its price and does nothing.
    EXPECT_EQ(s["pricedButtons"]["ContinueOffer"], (Json{{"state", "notAffordable"}, {"price", 100.0}}));
    s = Press("ContinueButtonShort");
    EXPECT_EQ(s["gameState"], "Fail");
    EXPECT_EQ(s["coins"], 0.0);
    EXPECT_EQ(Reported("Continue_Level_7"), 0);

    // Bought: charged once, the last three moves back on the board, play goes on under the in-game panel.
    const int onBoardAtLoss = OnBoard(s);
    ASSERT_EQ(FreeSlots(s), 0);
    harness.Execute("coins 250");
    s = Press("ContinueButton");
    EXPECT_EQ(s["gameState"], "Play");
    EXPECT_EQ(s["panels"], Json::array({"inGame"}));
    EXPECT_EQ(s["coins"], 150.0);
    EXPECT_EQ(FreeSlots(s), 3);
    EXPECT_EQ(OnBoard(s), onBoardAtLoss + 3);
    EXPECT_TRUE(AnyPlayable(s));
    EXPECT_EQ(Reported("Continue_Level_7"), 1);
    EXPECT_EQ(Reported("Undo_Level_7"), 0) << "a rescue is not the player's undo";
    EXPECT_EQ(s["freebies"]["UNDO"], 2);
    EXPECT_EQ(s["pricedButtons"]["ContinueOffer"]["price"], 200.0) << "the price rises within the level";

    // A second click in the same frame, or any purchase while playing, is refused and costs nothing.
    PricedButton* offer = Offer();
    ASSERT_NE(offer, nullptr);
    bool refused = false;
    offer->OnPurchase.AddListener([&](bool bought) { refused = !bought; });
    offer->Purchase();
    EXPECT_TRUE(refused);
    harness.Execute("frames 1");
    s = State();
    EXPECT_EQ(s["coins"], 150.0);
    EXPECT_EQ(s["gameState"], "Play");
    EXPECT_EQ(FreeSlots(s), 3);

    // Lost again: the lose panel comes back with the higher price, no second failure report.
    s = PlayUntilOver(random, false);
    ASSERT_EQ(s["gameState"], "Fail");
    EXPECT_EQ(s["panels"], Json::array({"lose"}));
    EXPECT_EQ(Reported("game_finished lost"), 1);
    EXPECT_EQ(s["pricedButtons"]["ContinueOffer"], (Json{{"state", "notAffordable"}, {"price", 200.0}}));
    harness.Execute("coins 1000");
    s = Press("ContinueButton");
    ASSERT_EQ(s["gameState"], "Play");
    EXPECT_EQ(s["coins"], 800.0);
    EXPECT_EQ(Reported("Continue_Level_7"), 2);

    // And won from there: one win, still the one loss, the catalogue moves on.
    harness.Execute("solve");
    harness.Execute("wait 2");
    s = State();
    EXPECT_EQ(s["gameState"], "End");
    EXPECT_EQ(s["panels"], Json::array({"win"}));
    EXPECT_EQ(s["shownLevel"], 8);
    EXPECT_EQ(Reported("game_finished won"), 1);
    EXPECT_EQ(Reported("game_finished lost"), 1);
}

// Over careless and rack-filling plays of levels from easy to hard, each loss's offer is checked against
// the solver's verdict, without a search limit, on the position the rescue would leave. On the boards as
// they ship, taking three moves back saves every loss these plays reach; a loss that cannot be saved is
// still checked for its refusal whenever a play meets one.
TEST_F(LevelRescueTest, TheOfferShowsExactlyWhereTheRescueLeavesAWinnableLevel) {
    struct Case {
        int level;
        uint32_t seed;
        bool careless;
    };
    const Case cases[] = {{7, 1, false}, {7, 2, false}, {12, 3, false}, {15, 4, true},
                          {23, 5, true}, {30, 6, true}, {30, 7, true},  {30, 8, false}};
    int helped = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level) + ", seed " + std::to_string(c.seed));
        std::mt19937 random(c.seed);
        harness.Execute("seed " + std::to_string(c.seed));
        harness.Execute("level " + std::to_string(c.level));
        const BoardModel model = BoardModel::Capture();
        Json s = PlayUntilOver(random, c.careless);
        if (s["gameState"] != "Fail") continue;
        harness.Execute("coins 1000");
        harness.Execute("frames 1");

        PlayModel rescued(model);
        ASSERT_EQ(LivePosition::Read(rescued), "");
        for (int i = 0; i < 3; ++i) ASSERT_TRUE(rescued.Undo());
        std::vector<bool> onBoard(model.bands.size());
        for (size_t band = 0; band < onBoard.size(); ++band)
            onBoard[band] = rescued.OnBoard(static_cast<int>(band));
        rescued.SetPosition(onBoard, rescued.Rack(), rescued.Played(), rescued.Cleared(),
                            PlayModel::Outcome::Playing);
        const Solver::Verdict verdict = Solver::Solve(rescued).verdict;
        ASSERT_NE(verdict, Solver::Verdict::Undecided);
        const bool winnable = verdict == Solver::Verdict::Winnable;
        EXPECT_EQ(Shown("ContinueOffer"), winnable);
        EXPECT_EQ(Shown("NoRescueNote"), !winnable);

        if (winnable) {
            ++helped;
            s = Press("ContinueButton");
            EXPECT_EQ(s["gameState"], "Play");
            EXPECT_EQ(s["coins"], 900.0);
            EXPECT_EQ(FreeSlots(s), 3);
            EXPECT_TRUE(AnyPlayable(s));
            continue;
        }
        // Even asked directly, a rescue that cannot help is refused and costs nothing.
        PricedButton* offer = Offer();
        ASSERT_NE(offer, nullptr);
        offer->Purchase();
        harness.Execute("frames 1");
        s = State();
        EXPECT_EQ(s["gameState"], "Fail");
        EXPECT_EQ(s["coins"], 1000.0);
        EXPECT_EQ(FreeSlots(s), 0);
    }
    EXPECT_GT(helped, 0) << "no loss could be rescued: the test proves nothing";
}
}  // namespace
