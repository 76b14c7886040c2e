/*
 * Lays bands on small boards and checks how they cover one another, what a tap does, and how
 * materials, shadows, symbols and the lift-off picture follow. Tests add their bands first and
 * then call Start, which adds the rack, builds the level, listens for selections and runs one
 * frame. Taps are direct calls to Touched. Their effects are read back from the selected list, the
 * recorded haptics, animator triggers, rack links and objects spawned in the scene.
 */
#include <gtest/gtest.h>

#include <functional>

#include "device/MotionSettings.h"
#include "kit/AnimatorExtensions.h"
#include "platform/render/Camera.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Spline.h"
#include "platform/render/SplineMesh.h"
#include "puzzle/ColourSymbol.h"
#include "puzzle/ElasticLiftOff.h"
#include "puzzle/ElasticsOnTopData.h"
#include "tests/puzzle/PuzzleFixture.h"

namespace {

using Segment = BoardBuilder::Segment;

// One segment at a board point and height, turned about z.
std::vector<Segment> Piece(float x, float y, float z, float angle = 0.0f) {
    Segment s;
    s.position = {x, y, z};
    s.angle = angle;
    return {s};
}

class BandTest : public PuzzleTest {
  protected:
    // Builds the level and runs its first frame (every band judged).
    void Start(int nails = 5) {
        // Bands have to be added before this point, since Build follows at once. The listener goes
        // on before the first frame, so a selection made from that frame onwards is recorded.
        Level().AddRack(nails);
        Level().Build();
        Level().events->OnElasticSelected.AddListener([this](Elastic* e) { selected.push_back(e); });
        Frames(1);
    }
    // Takes the first collider's position as the band's place and calls front(), so the band must
    // have at least one collider.
    Vector3 PointOf(const Elastic* band) { return band->colliders.front()->transform()->position(); }
    const Material* Shown(const Elastic* band) { return band->meshRenderer->sharedMaterial.Raw(); }
    float Thickness(const Elastic* band) {
        return band->elasticManager->splineMesh->GetChannel(0).maxScale().x;
    }
    // Looks only at root objects and skips those no longer alive, so an object that is destroyed
    // but still listed does not count, nor does one parented to something else.
    int Spawned(const std::string& name) {
        int n = 0;
        for (GameObject* g : scene->GetRootGameObjects())
            if (g->name == name && g->IsAlive()) ++n;
        return n;
    }

    std::vector<Elastic*> selected;
};

TEST_F(BandTest, CoveredWhenAnotherBandsSegmentLiesOverOrTouchesOne) {
    struct Case {
        const char* name;
        float lowerZ, upperZ;
        float upperX;  // the upper band's centre, across the lower one
        bool lowerCovered, upperCovered;
    };
    // The lower band is turned by 90 and the upper one is not, so at x 0 they cross. A height gap
    // of 40 covers just as a gap of 1 does, while at equal height each covers the other. At x 3
    // they no longer meet and both are free.
    const Case cases[] = {
        {"crossing above", 0.0f, 1.0f, 0.0f, true, false},
        {"crossing far above", 0.0f, 40.0f, 0.0f, true, false},
        {"touching where the probe starts", 0.0f, 0.0f, 0.0f, true, true},
        {"apart on the board", 0.0f, 1.0f, 3.0f, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Drops the previous row's level so that Level() gives this row a new one, without the
        // bands laid before.
        level.reset();
        ElasticData* red = Level().Colour("Red");
        BasicElastic* lower = Level().AddBand("Lower", red, Piece(0, 0, c.lowerZ, 90));
        BasicElastic* upper = Level().AddBand("Upper", red, Piece(c.upperX, 0, c.upperZ));
        Start();
        EXPECT_EQ(lower->IsBehindElastic(), c.lowerCovered);
        EXPECT_EQ(upper->IsBehindElastic(), c.upperCovered);
        EXPECT_EQ(Shown(lower),
                  c.lowerCovered ? red->darkenedElasticMaterial.Raw() : red->elasticMaterial.Raw());
        EXPECT_FLOAT_EQ(Thickness(lower), c.lowerCovered ? lower->notPlayableSize : lower->playableSize);
    }
}

TEST_F(BandTest, AProbeLogsEveryHitBandAndTheHitCount) {
    BasicElastic* lower = Level().AddBand("Lower", Level().Colour("Blue"), Piece(0, 0, 0, 90));
    Level().AddBand("Upper", Level().Colour("Red"), Piece(0, 0, 1));
    BasicElastic* lone = Level().AddBand("Lone", Level().Colour("Green"), Piece(5, 5, 0));
    Start();
    // The first frame has already judged the bands, so its entries are dropped and the counts
    // below belong to the one probe that follows.
    log->entries.clear();

    // The probe meets Lower's own segment as well as Upper's, which is why the logged count is 2
    // although only one band covers it.
    EXPECT_TRUE(lower->colliders.front()->IsBehindElastic());
    EXPECT_EQ(log->Count(LogLevel::Info, "Blue (BasicElasticData)"), 1);
    EXPECT_EQ(log->Count(LogLevel::Info, "Red (BasicElasticData)"), 1);
    EXPECT_EQ(Sent("ELASTICCOLLIDER", "2"), 1);

    // Its own segment is all a lone band's probe meets.
    log->entries.clear();
    EXPECT_FALSE(lone->IsBehindElastic());
    EXPECT_EQ(Sent("ELASTICCOLLIDER", "1"), 1);
    EXPECT_TRUE(lone->colliders.front()->ElasticsOnTop().empty());
}

TEST_F(BandTest, ABandWithoutSegmentsIsNeverCovered) {
    // The empty segment list leaves the band nothing to probe from. All the queries must still
    // answer, with false or an empty list, even though another band is on the board.
    BasicElastic* bare = Level().AddBand("Bare", Level().Colour("Red"), {});
    Level().AddBand("Over", Level().Colour("Red"), Piece(0, 0, 1));
    Start();
    EXPECT_FALSE(bare->IsBehindElastic());
    EXPECT_TRUE(bare->GetElasticsOnTop().empty());
    EXPECT_FALSE(bare->HasElasticsOnTop());
}

TEST_F(BandTest, ATapOnACoveredBandOnlyPlaysTheRefusal) {
    BasicElastic* lower = Level().AddBand("Lower", Level().Colour("Red"), Piece(0, 0, 0, 90));
    Level().AddBand("Upper", Level().Colour("Blue"), Piece(0, 0, 1));
    Start();

    // A refusal leaves the game state alone: no selection event, no selected flag and an empty
    // first slot. What remains is one Failure preset and the wrong trigger on the band and on both
    // nails that hold it.
    lower->Touched(PointOf(lower));
    EXPECT_TRUE(selected.empty());
    EXPECT_FALSE(lower->IsSelected());
    EXPECT_EQ(Level().rack->links.front().elastic, nullptr);
    EXPECT_EQ(Presets(), std::vector<HapticPreset>{HapticPreset::Failure});
    EXPECT_TRUE(lower->anim->IsTriggerSet(BoardBuilder::WrongTrigger));
    EXPECT_TRUE(lower->elasticManager->target1->anim->IsTriggerSet(BoardBuilder::WrongTrigger));
    EXPECT_TRUE(lower->elasticManager->target2->anim->IsTriggerSet(BoardBuilder::WrongTrigger));
    EXPECT_EQ(Spawned("TouchFeedback(Clone)"), 0);
}

TEST_F(BandTest, ATapOnAPlayableBandTakesItOffTheBoard) {
    BasicElastic* lower = Level().AddBand("Lower", Level().Colour("Red"), Piece(0, 0, 0, 90));
    BasicElastic* upper = Level().AddBand("Upper", Level().Colour("Blue", {0, 0, 1, 1}), Piece(0, 0, 1));
    Start();
    ASSERT_TRUE(lower->IsBehindElastic());

    // The point lies 0.2 beside the band's centre, so the position checks below can tell feedback
    // placed at the tap from feedback placed at the band.
    Vector3 point{0.2f, 0.0f, 1.0f};
    upper->Touched(point);
    EXPECT_EQ(selected, std::vector<Elastic*>{upper});
    EXPECT_TRUE(upper->IsSelected());
    // Its segments left every probe: the band under it is free now.
    EXPECT_FALSE(lower->IsBehindElastic());

    // An accepted tap plays exactly one emphasis, unlike the Failure preset of a refused one.
    ASSERT_EQ(haptics->played.size(), 1u);
    EXPECT_EQ(haptics->played[0].kind, RecordingHaptics::Kind::Emphasis);
    EXPECT_FLOAT_EQ(haptics->played[0].amplitude, 1.2f);

    GameObject* burst = GameObject::Find("TouchFeedback(Clone)");
    ASSERT_NE(burst, nullptr);
    EXPECT_EQ(burst->transform()->position(), point);
    // The burst takes the colour given to Blue when the band was added, which is why that call
    // passes one explicitly.
    EXPECT_EQ(burst->GetComponent<ParticleSystem>()->main.startColor, (Color{0, 0, 1, 1}));
    GameObject* yes = GameObject::Find("YesFeedback(Clone)");
    ASSERT_NE(yes, nullptr);
    // The second effect stands 3 further along z than the tap, here at z 4 for a tap at z 1.
    EXPECT_EQ(yes->transform()->position(), (point + Vector3{0, 0, 3}));
    Seconds(2.05);
    EXPECT_EQ(Spawned("TouchFeedback(Clone)"), 0);
    EXPECT_EQ(Spawned("YesFeedback(Clone)"), 0);
}

TEST_F(BandTest, ATapWhileEverySlotIsOccupiedIsRefusedAndTheRackShowsItIsFull) {
    ElasticData* red = Level().Colour("Red");
    BasicElastic* a = Level().AddBand("A", red, Piece(-4, 4, 0));
    BasicElastic* b = Level().AddBand("B", Level().Colour("Blue"), Piece(-2, 4, 0));
    BasicElastic* c = Level().AddBand("C", red, Piece(0, 4, 0));
    // With two nails, A and B fill the rack, so the tap on C is refused for want of a slot and not
    // because C is covered.
    Start(2);
    a->Touched(PointOf(a));
    b->Touched(PointOf(b));
    ASSERT_TRUE(Level().rack->IsFull());
    // The two accepted taps left their own haptics and selections behind. Clearing both lists
    // makes the later checks speak for C's taps alone.
    haptics->played.clear();
    selected.clear();

    // Slots whose copies are being cleared still count as occupied.
    for (bool clearing : {false, true}) {
        SCOPED_TRACE(clearing ? "a slot being cleared" : "every slot held");
        Level().rack->links[0].playingMatchAnimation = clearing;
        // A trigger still set from the earlier pass would satisfy the FullTrigger check by itself,
        // so the nails' triggers are reset before each tap.
        for (const NailElasticLink& slot : Level().rack->links)
            Vek::AnimatorExtensions::ResetTriggers(*slot.nail->anim);
        c->Touched(PointOf(c));
        EXPECT_TRUE(selected.empty());
        EXPECT_FALSE(c->IsSelected());
        // The two bursts come from A and B and are still there because no time has passed; a third
        // would mean that C's refused tap had spawned one.
        EXPECT_EQ(Spawned("TouchFeedback(Clone)"), 2);
        EXPECT_TRUE(c->anim->IsTriggerSet(BoardBuilder::WrongTrigger));
        EXPECT_TRUE(c->elasticManager->target1->anim->IsTriggerSet(BoardBuilder::WrongTrigger));
        for (const NailElasticLink& slot : Level().rack->links)
            EXPECT_TRUE(slot.nail->anim->IsTriggerSet(BoardBuilder::FullTrigger));
    }
    EXPECT_EQ(Presets(), std::vector<HapticPreset>(2, HapticPreset::Failure));
}

TEST_F(BandTest, AHiddenBandShowsItsColourOnlyWhilePlayable) {
    ElasticData* red = Level().Colour("Red");
    ElasticData* blue = Level().Colour("Blue");
    BasicElastic* hidden = Level().AddBand("Hidden", red, Piece(0, 0, 0, 90));
    BasicElastic* plain = Level().AddBand("Plain", red, Piece(0, 2, 0, 90));
    BasicElastic* overHidden = Level().AddBand("OverHidden", blue, Piece(0, 0, 1));
    BasicElastic* overPlain = Level().AddBand("OverPlain", blue, Piece(0, 2, 1));
    // Set before the first frame, so that the frame's judging already gives the band its hidden
    // look.
    hidden->isHidden = true;
    Start();

    struct Step {
        const char* name;
        std::function<void()> act;
        const Material* hiddenShows;
        const Material* plainShows;
        float thickness;
    };
    // The rows run in order on one board and each starts from what the last one left: the taps
    // free both lower bands, then Undo puts the covers back. The first, empty action checks the
    // state straight after Start.
    const Step steps[] = {
        {"covered", [] {}, Level().hiddenMaterial, red->darkenedElasticMaterial.Raw(),
         hidden->notPlayableSize},
        {"covers taken",
         [&] {
             overHidden->Touched(PointOf(overHidden));
             overPlain->Touched(PointOf(overPlain));
         },
         red->elasticMaterial.Raw(), red->elasticMaterial.Raw(), hidden->playableSize},
        {"covers undone",
         [&] {
             overHidden->Undo();
             overPlain->Undo();
         },
         Level().hiddenMaterial, red->darkenedElasticMaterial.Raw(), hidden->notPlayableSize},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.name);
        s.act();
        EXPECT_EQ(Shown(hidden), s.hiddenShows);
        EXPECT_EQ(Shown(plain), s.plainShows);
        EXPECT_FLOAT_EQ(Thickness(hidden), s.thickness);
        // The flag stays set even while the colour shows. The look comes from the flag together
        // with being covered, so undoing the cover can hide the colour again.
        EXPECT_TRUE(hidden->isHidden);
    }
}

TEST_F(BandTest, ABandsDepthCuesFollowWhetherItIsPlayable) {
    ElasticData* red = Level().Colour("Red");
    BasicElastic* lower = Level().AddBand("Lower", red, Piece(0, 0, 0, 90));
    BasicElastic* upper = Level().AddBand("Upper", Level().Colour("Blue"), Piece(0, 0, 1));
    lower->isHidden = true;
    Start();

    struct Step {
        const char* name;
        std::function<void()> act;
        bool lowerPlayable;
    };
    // Each row depends on the one before it: Undo has something to put back only because the
    // second row took the cover off.
    const Step steps[] = {
        {"covered", [] {}, false},
        {"cover taken", [&] { upper->Touched(PointOf(upper)); }, true},
        {"cover undone", [&] { upper->Undo(); }, false},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.name);
        s.act();
        const MeshRenderer& look = *lower->meshRenderer;
        // Covered or not, it shadows what lies under it; raised and rimmed only while it can be taken.
        EXPECT_TRUE(look.castShadows);
        EXPECT_FLOAT_EQ(look.shadowLift, s.lowerPlayable ? lower->playableLift : lower->notPlayableLift);
        EXPECT_FLOAT_EQ(look.rimLight, s.lowerPlayable ? 1.0f : 0.0f);
        // The cues come over the look, never instead of it.
        EXPECT_EQ(Shown(lower), s.lowerPlayable ? red->elasticMaterial.Raw() : Level().hiddenMaterial);
    }
    // If the two lifts were equal, the shadowLift check in the loop would pass in either state and
    // prove nothing.
    EXPECT_GT(lower->playableLift, lower->notPlayableLift);
    // After the last step Upper is back on the board with nothing over it, so it has to wear the
    // rim of a playable band again.
    EXPECT_TRUE(upper->meshRenderer->castShadows);
    EXPECT_FLOAT_EQ(upper->meshRenderer->rimLight, 1.0f);
}

TEST_F(BandTest, ATakenBandLiftsOffAndStretchesTowardsTheRackThenIsGone) {
    BasicElastic* band = Level().AddBand("Band", Level().Colour("Red"), Piece(0, 2, 1));
    Start();
    // The tube the picture copies: three points along the band.
    auto* spline = band->elasticManager->splineMesh->gameObject()->AddComponent<Spline>();
    spline->SetPoints({SplinePoint({-1, 2, 1}), SplinePoint({0, 2, 1}), SplinePoint({1, 2, 1})});
    band->elasticManager->splineMesh->spline = spline;
    // Fixes the copy's flight time for this test, since the last check expects the copy on its
    // nail by the time the waits below have run.
    Level().rack->hangingElasticPrefab->flyDuration = 0.3f;

    band->Touched(PointOf(band));
    ASSERT_TRUE(band->IsSelected());
    // Held by Ref: the object destroys itself, and the test must see that, not read it after.
    Ref<ElasticLiftOff> lift = FindObjectOfType<ElasticLiftOff>();
    ASSERT_TRUE(lift);
    EXPECT_EQ(band->liftOff.Get(), lift.Get());
    // Its copy waits, unseen at the band's place, until the band has risen; then it flies.
    HangingElastic* copy = Level().rack->links[0].hangingElastic.Get();
    ASSERT_NE(copy, nullptr);
    EXPECT_FALSE(copy->anim->enabled());
    // Halfway through the lift the copy must still sit at the band's middle with its animator off.
    // The second half, with 0.02 s more, then carries the test past the moment the copy is let go.
    Seconds(ElasticLiftOff::LiftDuration * 0.5f);
    EXPECT_LT(Vector3::Distance(copy->transform()->position(), band->MiddlePoint()), 1e-4f);
    EXPECT_FALSE(copy->anim->enabled());
    // A picture only: nothing a probe or a tap could meet, the band's own look over its shadow.
    EXPECT_TRUE(lift->gameObject()->GetComponentsInChildren<BoxCollider>(true).empty());
    const MeshRenderer* tube = lift->tubeRenderer();
    ASSERT_NE(tube, nullptr);
    EXPECT_EQ(tube->sharedMaterial.Raw(), band->meshRenderer->sharedMaterial.Raw());
    EXPECT_TRUE(tube->castShadows);

    // Both places are noted before the stretch begins, as later checks measure the picture's
    // progress against where it started.
    const Vector3 start = lift->transform()->position();
    const Vector3 rack = Level().rack->transform()->position();
    float lastLift = tube->shadowLift;
    Seconds(ElasticLiftOff::LiftDuration * 0.5f + 0.02f);
    EXPECT_TRUE(copy->anim->enabled());
    EXPECT_GT(Vector3::Distance(copy->transform()->position(), band->MiddlePoint()), 1e-3f);
    // Risen: its shadow reaches further than a playable band's, it has grown and not yet moved.
    EXPECT_GT(tube->shadowLift, band->playableLift);
    EXPECT_GE(tube->shadowLift, lastLift);
    EXPECT_GT(lift->transform()->localScale().x, 1.0f);
    EXPECT_LT(Vector3::Distance(lift->transform()->position(), start), 0.05f);

    // Whole frames overshoot each wait, so this stays well inside the stretch.
    Seconds(ElasticLiftOff::StretchDuration * 0.4f);
    ASSERT_TRUE(lift);
    // Stretching: longer towards the rack than across, and on its way there.
    EXPECT_GT(lift->transform()->localScale().y, lift->transform()->localScale().x);
    EXPECT_LT(Vector3::Distance(lift->transform()->position(), rack), Vector3::Distance(start, rack));
    // Across the board, towards the rack (its height apart).
    const Vector3 stretched = lift->transform()->TransformDirection(Vector3::up());
    // Setting z to 0 drops the height difference, so only the direction across the board is
    // compared. With both vectors normalized, a dot product above 0.99 means they differ by about
    // 8 degrees at most.
    const Vector3 acrossToRack{rack.x - start.x, rack.y - start.y, 0};
    EXPECT_GT(Vector3::Dot(stretched.normalized(), acrossToRack.normalized()), 0.99f);

    // With the 0.4 already run this makes 1.4 stretch durations, well past the end, so the picture
    // must have destroyed itself. From here on tube must not be read, as it is a plain pointer to
    // a part of that object.
    Seconds(ElasticLiftOff::StretchDuration);
    EXPECT_EQ(FindObjectOfType<ElasticLiftOff>(), nullptr);
    // The wait came out of the flight: the copy hangs on its nail when it would have without one.
    EXPECT_LT(Vector3::Distance(copy->transform()->position(),
                                Level().rack->links[0].nail->transform()->position()),
              1e-4f);
    EXPECT_EQ(Spawned("ElasticLiftOff"), 0);
}

TEST_F(BandTest, NoLiftOffWithReducedMotionOrWithoutATube) {
    BasicElastic* plain = Level().AddBand("Plain", Level().Colour("Red"), Piece(0, 2, 1));
    BasicElastic* calm = Level().AddBand("Calm", Level().Colour("Red"), Piece(0, -2, 1));
    Start();
    // Calm gets a tube with points, so reduced motion is the only reason left for it to have no
    // lift-off.
    auto* spline = calm->elasticManager->splineMesh->gameObject()->AddComponent<Spline>();
    spline->SetPoints({SplinePoint({-1, -2, 1}), SplinePoint({1, -2, 1})});
    calm->elasticManager->splineMesh->spline = spline;

    plain->Touched(PointOf(plain));  // a tube without points: nothing to copy
    // Switched on only after Plain's tap, so that Plain's missing picture is put down to its
    // missing points alone.
    MotionSettings::SetReduced(true);
    calm->Touched(PointOf(calm));
    // The picture is an extra: both bands are taken as usual without it.
    EXPECT_TRUE(plain->IsSelected());
    EXPECT_TRUE(calm->IsSelected());
    EXPECT_EQ(FindObjectOfType<ElasticLiftOff>(), nullptr);
}

TEST_F(BandTest, NailsMakeTheirPinsCastAShadow) {
    BasicElastic* band = Level().AddBand("Band", Level().Colour("Red"), Piece(0, 0, 0));
    Nail* nail = band->elasticManager->target1.Get();
    // The renderer sits on a child of the nail and is added before Start. Its shadow is off until
    // then, so the checks after the first frame show that starting the level turned it on and gave
    // it the nail's own lift.
    auto* pinLook = GameObject::Create("Pin", nail->transform())->AddComponent<MeshRenderer>();
    pinLook->mesh = "Nail";
    EXPECT_FALSE(pinLook->castShadows);
    Start();
    EXPECT_TRUE(pinLook->castShadows);
    EXPECT_FLOAT_EQ(pinLook->shadowLift, nail->pinShadowLift);
}

TEST_F(BandTest, CoveringBandsAreListedOnceAndWalkedThroughChains) {
    ElasticData* red = Level().Colour("Red");
    // A lies at the bottom; B over A's first segment and beyond it, C over B's far end only, D over A's
    // last segment, highest of all.
    BasicElastic* a = Level().AddBand("A", red, BoardBuilder::Line({-2, 0}, {2, 0}, 0));
    BasicElastic* b = Level().AddBand("B", red, BoardBuilder::Line({-1.5f, 0}, {-1.5f, 3}, 1));
    BasicElastic* c = Level().AddBand("C", red, Piece(-1.5f, 2.5f, 2));
    BasicElastic* d = Level().AddBand("D", red, Piece(1.5f, 0, 3, 90));
    // E covers A at two neighbouring segments: listed once.
    BasicElastic* e = Level().AddBand("E", red, Piece(0, 0, 4));
    Start();
    // A's list follows the order of its segments: B over the first, then E, then D over the last.
    // C is absent because it lies over B only and not directly over A.
    EXPECT_EQ(a->colliders[1]->ElasticsOnTop(), std::vector<Elastic*>{e});
    EXPECT_EQ(a->GetElasticsOnTop(), (std::vector<Elastic*>{b, e, d}));
    // Asking only whether any band lies over one agrees with the lists (B is covered at its far end only).
    for (auto [band, covered] : {std::pair{a, true}, {b, true}, {c, false}, {d, false}, {e, false}}) {
        EXPECT_EQ(band->HasElasticsOnTop(), covered) << band->gameObject()->name;
        EXPECT_EQ(band->GetElasticsOnTop().empty(), !covered) << band->gameObject()->name;
    }

    auto names = [](const ElasticsOnTopData& data) {
        std::string out;
        // Joins the one-letter names, so the order of a walk can be compared as a single string.
        for (const Ref<Elastic>& band : data.elasticsOnTop) out += band->gameObject()->name;
        return out;
    };
    ElasticsOnTopData walk;
    walk.elastic = a;
    walk.GetAllElasticsOnTop({});
    // The walk follows each band upwards before going on to the next: B, then C over B, and only
    // then E and D, the rest of A's own list.
    EXPECT_EQ(names(walk), "BCED");
    // B is covered by C; of the uncovered ones E is the highest.
    EXPECT_EQ(walk.GetFurthestPlayableElastic(), e);

    ElasticsOnTopData pastPlayed;
    pastPlayed.elastic = a;
    // Passing B as already played leaves out C as well, because C is reached only through B.
    pastPlayed.GetAllElasticsOnTop({b});
    EXPECT_EQ(names(pastPlayed), "ED");

    // With nothing over C the walk stays empty, and the furthest playable band is then the
    // starting band itself.
    ElasticsOnTopData alone;
    alone.elastic = c;
    alone.GetAllElasticsOnTop({});
    EXPECT_TRUE(alone.elasticsOnTop.empty());
    EXPECT_EQ(alone.GetFurthestPlayableElastic(), c);
}

TEST_F(BandTest, DisabledCollidersCoverNothing) {
    BasicElastic* lower = Level().AddBand("Lower", Level().Colour("Red"), Piece(0, 0, 0, 90));
    BasicElastic* upper = Level().AddBand("Upper", Level().Colour("Red"), Piece(0, 0, 1));
    Start();
    // No frame runs between the switch and the question, so the answer has to follow the
    // colliders' present state and not a result kept from Start.
    upper->CollidersState(false);
    EXPECT_FALSE(lower->IsBehindElastic());
    upper->CollidersState(true);
    EXPECT_TRUE(lower->IsBehindElastic());
}

class ColourSymbolTest : public BandTest {
  protected:
    // The switch is static and outlives a test. It goes back to false before the base class cleans
    // up, or later tests would run with symbols on.
    void TearDown() override {
        ColourSymbol::shown = false;
        BandTest::TearDown();
    }
    // True only if the label exists, is active along with its parents and holds this very text. A
    // false therefore covers a missing label, a hidden one and one showing another symbol.
    static bool Shows(const Ref<TextMesh>& label, const std::string& symbol) {
        return label && label->gameObject()->activeInHierarchy() && label->text == symbol;
    }
};

TEST_F(ColourSymbolTest, SymbolsShowOnBandsAndCopiesButNeverOnACoveredHiddenBand) {
    ElasticData* red = Level().Colour("Red");
    ElasticData* blue = Level().Colour("Blue");
    red->symbol = "●";
    blue->symbol = "▲";
    BasicElastic* hidden = Level().AddBand("Hidden", red, Piece(0, 0, 0, 90));
    BasicElastic* plain = Level().AddBand("Plain", red, Piece(0, 2, 0, 90));
    BasicElastic* overHidden = Level().AddBand("OverHidden", blue, Piece(0, 0, 1));
    Level().AddBand("OverPlain", blue, Piece(0, 2, 1));
    hidden->isHidden = true;
    // Must be on before Start, as the checks right after it read the labels made by the first
    // frame.
    ColourSymbol::shown = true;
    Start();

    EXPECT_TRUE(Shows(plain->symbolLabel, "●")) << "a covered band keeps its symbol";
    EXPECT_FALSE(Shows(hidden->symbolLabel, "●")) << "a covered hidden band tells nothing of its colour";
    EXPECT_TRUE(Shows(overHidden->symbolLabel, "▲"));
    // Turned as the camera is (upright, unmirrored) whatever the board's turn, in front of the band.
    EXPECT_EQ(plain->symbolLabel->transform()->rotation(), Camera::main()->transform()->rotation());
    EXPECT_GT(plain->symbolLabel->transform()->position().z,
              plain->colliders.front()->transform()->position().z);

    // The band on top taken: the hidden band shows its colour and its symbol; the copy carries it too.
    overHidden->Touched(PointOf(overHidden));
    EXPECT_TRUE(Shows(hidden->symbolLabel, "●"));
    HangingElastic* copy = Level().rack->links[0].hangingElastic.Get();
    ASSERT_NE(copy, nullptr);
    EXPECT_TRUE(Shows(copy->symbolLabel, "▲"));

    // Off: every label hidden at the next refresh.
    ColourSymbol::shown = false;
    // Bands refresh through the board and a hanging copy through its own Setup, so both calls are
    // needed before the labels can be checked.
    Level().board->CheckPlayableElastics();
    copy->Setup(blue);
    EXPECT_FALSE(Shows(plain->symbolLabel, "●"));
    EXPECT_FALSE(Shows(hidden->symbolLabel, "●"));
    EXPECT_FALSE(Shows(copy->symbolLabel, "▲"));
}
}  // namespace
