// The dead-end notice in the shipped game: after every move of random plays it shows exactly when the
// solver, searching without a limit from the same position, proves the level lost; its undo steps back
// through the scene's own undo and hides it, and its retry starts the level again.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "game/DeadEndNotice.h"
#include "game/Harness.h"
#include "platform/services/MemorySettingsStore.h"
#include "platform/services/SettingsStore.h"
#include "solver/BoardModel.h"
#include "solver/LivePosition.h"
#include "solver/PlayModel.h"
#include "solver/Solver.h"
#include "tests/support/EngineFixture.h"

namespace {
class DeadEndNoticeTest : public EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        PlayerPrefs::Install(std::make_unique<MemorySettingsStore>());
    }
    static DeadEndNotice* Notice() {
        for (GameObject* o : SceneManager::GetActiveScene()->GetRootGameObjects())
            if (auto* found = o->GetComponent<DeadEndNotice>()) return found;
        return nullptr;
    }
    Harness harness;
};

TEST_F(DeadEndNoticeTest, TheNoticeShowsExactlyOnProvenDeadEnds) {
    int deadEnds = 0, retries = 0, winnable = 0;
    for (uint32_t seed = 1; seed <= 6; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        harness.Execute("seed " + std::to_string(seed));
        // Undos to spare: the notice's undo is the scene's priced one.
        PlayerPrefs::SetInt("UNDO_FREEBIE", 100);
        // Level 30: many colours and deep layers, so careless play runs into dead ends.
        harness.Execute("level 30");
        DeadEndNotice* notice = Notice();
        ASSERT_NE(notice, nullptr);
        const BoardModel model = BoardModel::Capture();
        std::mt19937 random(seed);
        for (int move = 0; move < 40; ++move) {
            const Json state = harness.State();
            if (state["gameState"] != "Play") break;
            // Mostly bands of a colour not hanging yet: the rack crowds, and dead ends come before the loss.
            std::map<std::string, int> hanging;
            for (const Json& slot : state["rack"])
                if (!slot["color"].is_null()) ++hanging[slot["color"].get<std::string>()];
            const bool careless = std::uniform_int_distribution<int>(0, 3)(random) != 0;
            std::vector<std::string> playable;
            for (const Json& band : state["bands"])
                if (band["playable"].get<bool>() &&
                    (!careless || hanging[band["color"].get<std::string>()] == 0))
                    playable.push_back(band["name"]);
            if (playable.empty())
                for (const Json& band : state["bands"])
                    if (band["playable"].get<bool>()) playable.push_back(band["name"]);
            if (playable.empty()) break;
            harness.Execute("tapband " +
                            playable[std::uniform_int_distribution<size_t>(0, playable.size() - 1)(random)]);
            harness.Execute("wait 1");
            if (harness.State()["gameState"] != "Play") break;
            PlayModel position(model);
            ASSERT_EQ(LivePosition::Read(position), "");
            const Solver::Verdict verdict = Solver::Solve(position).verdict;
            ASSERT_NE(verdict, Solver::Verdict::Undecided);
            EXPECT_EQ(notice->Shown(), verdict == Solver::Verdict::Unwinnable) << "move " << move;
            if (verdict == Solver::Verdict::Winnable) {
                ++winnable;
                continue;
            }
            // Every other dead end is retried: the level starts again from its full board.
            if (++deadEnds % 2 == 0) {
                ++retries;
                harness.Execute("press DeadEndRetryButton");
                harness.Execute("wait 1");
                const Json again = harness.State();
                EXPECT_EQ(again["gameState"], "Play");
                EXPECT_EQ(again["shownLevel"], 30);
                for (const Json& band : again["bands"]) EXPECT_TRUE(band["onBoard"].get<bool>());
                ASSERT_NE(Notice(), nullptr);
                EXPECT_FALSE(Notice()->Shown());
                break;
            }
            // The notice's undo is the scene's: one move back, the notice gone until the next check.
            const size_t played = position.Played().size();
            harness.Execute("press DeadEndUndoButton");
            harness.Execute("wait 1");
            PlayModel back(model);
            ASSERT_EQ(LivePosition::Read(back), "");
            EXPECT_EQ(back.Played().size() + 1, played);
            EXPECT_EQ(notice->Shown(), Solver::Solve(back).verdict == Solver::Verdict::Unwinnable);
            break;
        }
    }
    EXPECT_GT(deadEnds, 0) << "no play reached a dead end: the test proves nothing";
    EXPECT_GT(retries, 0);
    EXPECT_GT(deadEnds, retries);
    EXPECT_GT(winnable, 0);
}
}  // namespace
