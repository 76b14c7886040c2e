/*
 * Checks which bands can be played as the bands covering them come off the board and go back.
 * SetUp adds four bands but does not build the level, so a test can still change the band list
 * before Start adds a five-nail rack, builds and runs the first frame. The verdict is read in two
 * ways, from the board's own list and from a band's material and tube size, and both must tell the
 * same story.
 */
#include <gtest/gtest.h>

#include "tests/puzzle/PuzzleFixture.h"

namespace {

// Board: Top crosses Under, which crosses Bottom; Side lies apart.
class BoardTest : public PuzzleTest {
  protected:
    void SetUp() override {
        PuzzleTest::SetUp();
        red = Level().Colour("Red");
        // The last argument of Line sets the stacking: Under at 1 passes over Bottom at (0, -1),
        // and Top at 2 passes over Under at (0, 1).
        bottom = Level().AddBand("Bottom", red, BoardBuilder::Line({-2, -1}, {2, -1}, 0));
        under = Level().AddBand("Under", red, BoardBuilder::Line({0, -2}, {0, 2}, 1));
        top = Level().AddBand("Top", red, BoardBuilder::Line({-2, 1}, {2, 1}, 2));
        side = Level().AddBand("Side", red, BoardBuilder::Line({5, 5}, {6, 5}, 0));
    }
    void Start() {
        Level().AddRack(5);
        Level().Build();
        Frames(1);
    }
    // Material and tube size must both match. A band with one of them changed and not the other
    // fails this check and LooksCovered alike.
    bool LooksPlayable(const Elastic* band) {
        return band->meshRenderer->sharedMaterial == red->elasticMaterial &&
               band->elasticManager->splineMesh->GetChannel(0).maxScale().x == band->playableSize;
    }
    bool LooksCovered(const Elastic* band) {
        return band->meshRenderer->sharedMaterial == red->darkenedElasticMaterial &&
               band->elasticManager->splineMesh->GetChannel(0).maxScale().x == band->notPlayableSize;
    }
    std::vector<Elastic*> Playable() { return Level().board->GetPlayableElastics(); }

    ElasticData* red = nullptr;
    BasicElastic *bottom = nullptr, *under = nullptr, *top = nullptr, *side = nullptr;
};

TEST_F(BoardTest, EmptyEntriesAreDroppedAndTheRestAreTheBandCount) {
    // Taken by reference, so the edits below reach the board's own list before Build reads it.
    std::vector<Ref<Elastic>>& list = Level().board->prefabElastics;
    GameObject* gone = GameObject::Create("Gone");
    Ref<Elastic> destroyed(gone->AddComponent<BasicElastic>());
    DestroyImmediate(gone);
    // After the three insertions the empty entries sit at the front, in the middle and at the end,
    // the last one being a reference to a destroyed object rather than a plain null.
    list.insert(list.begin() + 1, nullptr);
    list.push_back(destroyed);
    list.insert(list.begin(), nullptr);
    Start();
    EXPECT_EQ(list, (std::vector<Ref<Elastic>>{bottom, under, top, side}));
    EXPECT_EQ(Level().rack->maxNumberOfElastics, 4);
}

TEST_F(BoardTest, TheFirstFrameShowsEveryBandAsItLies) {
    // Creation gives every band its colour; the first frame judges them.
    Level().AddRack(5);
    Level().Build();
    EXPECT_EQ(under->meshRenderer->sharedMaterial, red->elasticMaterial);
    Frames(1);
    EXPECT_TRUE(LooksPlayable(top));
    EXPECT_TRUE(LooksPlayable(side));
    EXPECT_TRUE(LooksCovered(under));
    EXPECT_TRUE(LooksCovered(bottom));
    EXPECT_EQ(Playable(), (std::vector<Elastic*>{top, side}));
}

TEST_F(BoardTest, EveryMoveRejudgesTheBoardAtOnce) {
    Start();
    struct Step {
        const char* name;
        Elastic* band;
        bool take;
        std::vector<Elastic*> playable;
    };
    // The steps build on each other: taking Top frees Under, taking Under frees Bottom, and the
    // undos run in reverse order so each band goes back over the one it covered.
    const Step steps[] = {
        {"take top", top, true, {under, side}},
        {"take under", under, true, {bottom, side}},
        {"undo under", under, false, {under, side}},
        {"undo top", top, false, {top, side}},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.name);
        if (s.take)
            s.band->Touched(s.band->colliders.front()->transform()->position());
        else
            s.band->Undo();
        // No frame has passed: the refresh ran inside the move.
        EXPECT_EQ(Playable(), s.playable);
        // Bands already taken are skipped because they keep the look they had when they left.
        for (Elastic* band : {bottom, under, top}) {
            if (band->IsSelected()) continue;
            bool playable = std::count(s.playable.begin(), s.playable.end(), band) > 0;
            EXPECT_EQ(LooksPlayable(band), playable) << band->gameObject()->name;
            EXPECT_EQ(LooksCovered(band), !playable) << band->gameObject()->name;
        }
    }
}

TEST_F(BoardTest, BandsOffTheBoardKeepTheirLookAndAreNeverPlayable) {
    Start();
    top->Touched(top->colliders.front()->transform()->position());
    ASSERT_TRUE(top->IsSelected());
    EXPECT_TRUE(LooksPlayable(top));
    // The touch already refreshed the board; a second, direct refresh shows that a taken band is
    // passed over rather than judged again.
    Level().board->CheckPlayableElastics();
    EXPECT_TRUE(LooksPlayable(top));
    std::vector<Elastic*> playable = Playable();
    EXPECT_EQ(std::count(playable.begin(), playable.end(), top), 0);
}

}  // namespace
