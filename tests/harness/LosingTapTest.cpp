// A tap that ends the play is answered where the player can see it: the lose panel when it fills the rack,
// the dead-end notice when it leaves no way through. Neither panel's retry, brought up under the finger by
// that very tap, takes the tap's release and restarts the level unseen. The scripts are seeded random
// plays of the game scene that once restarted this way.
#include <gtest/gtest.h>

#include <string>

#include "platform/core/GameObject.h"
#include "tests/harness/HarnessCommandsFixture.h"

namespace {

class LosingTapTest : public HarnessCommandsTest {};

TEST_F(LosingTapTest, TheTapThatEndsThePlayShowsItsPanelAndRestartsNothing) {
    struct Case {
        const char* what;
        const char* script;
        const char* lastBand;
        const char* gameState;
        Json panels;
        bool noticeShown;
    };
    const Case cases[] = {
        {"the seventh copy fills the rack",
         "seed 44\nlevel 11\ntapband Elastic20\nwait 0.696\ntapband Elastic16\nwait 0.959\ntapband "
         "Elastic17\n"
         "wait 0.672\ntapband Elastic3\nwait 0.453\ntapband Elastic15\nwait 0.609\ntapband Elastic21\n"
         "wait 0.432\ntapband Elastic14\nwait 0.625\ntapband Elastic19\nwait 0.394\ntapband Elastic9\n"
         "wait 0.851\ntapband Elastic12\nwait 0.376\n",
         "Elastic12",
         "Fail",
         {"lose"},
         false},
        {"the last move leaves no way through",
         "seed 8\nlevel 20\ntapband Elastic35\nwait 0.395\ntapband Elastic34\nwait 0.072\ntapband Elastic27\n"
         "wait 0.366\ntapband Elastic32\nwait 0.91\ntapband Elastic38\nwait 0.037\ntapband Elastic39\n"
         "wait 0.418\ntapband Elastic30\nwait 0.091\ntapband Elastic37\nwait 0.059\ntapband Elastic29\n"
         "wait 0.947\ntapband Elastic28\nwait 0.577\ntapband Elastic37\nwait 0.05\ntapband Elastic22\n"
         "wait 0.047\ntapband Elastic17\nwait 0.29\n",
         "Elastic17",
         "Play",
         {"inGame", "deadEnd"},
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_EQ(Run("store clear\n"), "");
        harness.State();
        ASSERT_EQ(Run(c.script), "");
        const Json state = harness.State();
        int starts = 0;
        for (const Json& line : state["analytics"]) starts += line["event"] == "game_started";
        EXPECT_EQ(starts, 1) << "the level started again";
        EXPECT_EQ(state["gameState"], c.gameState);
        EXPECT_EQ(state["panels"], c.panels);
        GameObject* notice = GameObject::Find("DeadEndPanel");
        EXPECT_EQ(notice && notice->activeInHierarchy(), c.noticeShown);
        for (const Json& band : state["bands"]) {
            if (band["name"] != c.lastBand) continue;
            EXPECT_FALSE(band["onBoard"].get<bool>()) << "the tap took nothing";
        }
    }
}

}  // namespace
