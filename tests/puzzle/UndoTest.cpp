#include <gtest/gtest.h>

#include "puzzle/MoreNailsPowerup.h"
#include "puzzle/UndoController.h"
#include "puzzle/UndoPowerup.h"
#include "tests/puzzle/PuzzleFixture.h"

namespace {
// Side-by-side bands that cover nothing: red R1..R3, blue B1, on a rack of five slots, with an undo
// controller and both power-ups in the scene.
class UndoTest : public PuzzleTest {
  protected:
    void SetUp() override {
        PuzzleTest::SetUp();
        BoardBuilder& level = Level();
        ElasticData* red = level.Colour("Red", Color::red());
        ElasticData* blue = level.Colour("Blue", Color::blue());
        // The bands stand at x -4, -2, 0 and 2, far enough apart that each can be taken at any
        // time.
        float x = -4;
        for (const char* name : {"R1", "R2", "R3", "B1"}) {
            level.AddBand(name, name[0] == 'R' ? red : blue, BoardBuilder::Line({x, -1}, {x, 1}, 0));
            x += 2;
        }
        level.AddRack(5);
        level.Build();
        GameObject* panel = Make("panel");
        undo = panel->AddComponent<UndoController>();
        undoPowerup = panel->AddComponent<UndoPowerup>();
        nailsPowerup = panel->AddComponent<MoreNailsPowerup>();
        UndoController::reportUndo = [this] { ++reports; };
        level.events->OnElasticCleared.AddListener([this](Elastic*) { ++cleared; });
        // The panel is added after Build(), so its components get this frame before the first
        // touch.
        Frames(1);
    }
    void TearDown() override {
        // The hook is static and its lambda holds this fixture, so it must be dropped before the
        // fixture dies; an undo in a later test would otherwise call into a dead object.
        UndoController::reportUndo = nullptr;
        PuzzleTest::TearDown();
    }

    BasicElastic* Band(const char* name) { return Level().Band(name); }
    void Take(const char* name) {
        BasicElastic* band = Band(name);
        // Goes past the touch controller, so the tests need no switch to the play state.
        band->Touched(band->colliders.front()->transform()->position());
        // A failed ASSERT leaves only this helper; the calling test carries on.
        ASSERT_TRUE(band->IsSelected()) << name;
    }
    // The bands on the rack, slot by slot.
    std::vector<Elastic*> Rack() {
        // Free slots are skipped, so a gap between two bands does not show in the result.
        std::vector<Elastic*> out;
        for (auto& link : Level().rack->links)
            if (link.elastic) out.push_back(link.elastic.Raw());
        return out;
    }
    int SoftPulses() const {
        int n = 0;
        // Each comparison adds 0 or 1. Exact equality works as long as the amplitude reaches the
        // recorder unchanged.
        for (const auto& p : haptics->played)
            n += p.kind == RecordingHaptics::Kind::Emphasis && p.amplitude == 0.15f;
        return n;
    }

    UndoController* undo = nullptr;
    UndoPowerup* undoPowerup = nullptr;
    MoreNailsPowerup* nailsPowerup = nullptr;
    int reports = 0;
    int cleared = 0;
};

// A band put back on the board by anything but the undo controller (the rack refusing a placement) leaves
// no record behind: the next undo takes the move before it, and the band taken again is recorded once.
TEST_F(UndoTest, ABandPutBackOtherwiseIsNoLongerRecorded) {
    Take("R1");
    Take("B1");
    Band("B1")->Undo();
    EXPECT_EQ(undo->lastElasticPlayed(), Band("R1"));
    EXPECT_EQ(Rack(), (std::vector<Elastic*>{Band("R1")}));
    EXPECT_EQ(reports, 0);

    Take("B1");
    undo->UndoLastMove();
    undo->UndoLastMove();
    EXPECT_TRUE(Rack().empty());
    EXPECT_FALSE(undo->CanUndo());
    EXPECT_EQ(reports, 2);
}

TEST_F(UndoTest, RepeatedUndosWalkBackThroughTheMoves) {
    Take("R1");
    Take("B1");
    EXPECT_EQ(undo->lastElasticPlayed(), Band("B1"));

    undo->UndoLastMove();
    EXPECT_FALSE(Band("B1")->IsSelected());
    EXPECT_EQ(Rack(), (std::vector<Elastic*>{Band("R1")}));
    undo->UndoLastMove();
    EXPECT_FALSE(Band("R1")->IsSelected());
    EXPECT_TRUE(Rack().empty());
    EXPECT_FALSE(undo->CanUndo());

    undo->UndoLastMove();  // nothing left: no pulse, no report
    EXPECT_EQ(SoftPulses(), 2);
    EXPECT_EQ(reports, 2);
}

TEST_F(UndoTest, UndoDuringTheMatchPauseTakesTheThirdBackAndCallsTheMatchOff) {
    Take("R1");
    Take("R2");
    Take("R3");
    Seconds(0.2);  // inside delayBeforeMatchFeedback: nothing collected yet
    ASSERT_EQ(cleared, 0);

    undo->UndoLastMove();
    EXPECT_FALSE(Band("R3")->IsSelected());
    EXPECT_EQ(Rack(), (std::vector<Elastic*>{Band("R1"), Band("R2")}));

    Seconds(2);  // past the pause: the two left are no match
    EXPECT_EQ(cleared, 0);
    EXPECT_EQ(Rack(), (std::vector<Elastic*>{Band("R1"), Band("R2")}));
    EXPECT_EQ(undo->lastElasticPlayed(), Band("R2"));

    Take("R3");
    Seconds(2);
    EXPECT_EQ(cleared, 3);
    EXPECT_TRUE(Rack().empty());
    EXPECT_FALSE(undo->CanUndo());
}

TEST_F(UndoTest, BandsCollectedForAMatchAreSkipped) {
    // B1 goes first, so the three reds lie above it in the history and the undo has to step over
    // them to reach it.
    Take("B1");
    Take("R1");
    Take("R2");
    Take("R3");
    Seconds(0.6);  // collected
    ASSERT_EQ(cleared, 3);
    EXPECT_EQ(undo->lastElasticPlayed(), Band("B1"));

    undo->UndoLastMove();
    EXPECT_FALSE(Band("B1")->IsSelected());
    // Collected bands stay selected; an undo that failed to skip them would have released R3.
    for (const char* red : {"R1", "R2", "R3"}) EXPECT_TRUE(Band(red)->IsSelected()) << red;
    EXPECT_FALSE(undo->CanUndo());
}

TEST_F(UndoTest, UndoPowerupCountsAUseOnlyWhenItUndid) {
    // Found the way a power-up button finds the power-up on its object.
    IPowerup* powerup = nullptr;
    // Both power-ups sit on the same panel and the first match wins. UndoPowerup is found because
    // SetUp adds it before MoreNailsPowerup.
    for (Component* c : undoPowerup->gameObject()->GetComponents<Component>())
        if (!powerup) powerup = dynamic_cast<IPowerup*>(c);
    ASSERT_EQ(powerup, static_cast<IPowerup*>(undoPowerup));
    EXPECT_FALSE(powerup->Use());
    EXPECT_EQ(SoftPulses(), 0);
    Take("R1");
    EXPECT_TRUE(powerup->Use());
    EXPECT_FALSE(Band("R1")->IsSelected());
    EXPECT_EQ(reports, 1);
}

TEST_F(UndoTest, EachExtraNailUseLengthensTheRack) {
    ElasticsController* rack = Level().rack;
    std::vector<Nail*> before;
    for (auto& link : rack->links) before.push_back(link.nail.Raw());
    nailsPowerup->amountOfNails = 2;
    EXPECT_TRUE(nailsPowerup->Use());
    EXPECT_TRUE(nailsPowerup->Use());
    // Five slots plus two uses of two nails each make nine. The old nails keep their places and
    // the new, free ones follow at the end.
    ASSERT_EQ(rack->links.size(), 9u);
    for (size_t i = 0; i < before.size(); ++i) EXPECT_EQ(rack->links[i].nail.Raw(), before[i]);
    for (size_t i = before.size(); i < 9; ++i) EXPECT_TRUE(rack->links[i].IsFree());
}
}  // namespace
