/*
 * Checks which band a press on the board takes, or that it takes none. One test hands made-up hits
 * straight to CheckClosestElastics, while the others press through HeadlessBackend at a screen
 * point worked out from a board point. Each test adds its bands through Level() and then calls
 * Start(), which builds the level and sets it playing. Results are read from the bands' selected
 * state, the log, the haptic presets, the button's clicks, or the touch record that Watch() fills
 * in the fixture.
 */
#include <gtest/gtest.h>

#include <map>

#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/content/Content.h"
#include "platform/core/Engine.h"
#include "platform/core/Input.h"
#include "platform/render/Spline.h"
#include "platform/render/SplineMesh.h"
#include "platform/ui/Button.h"
#include "tests/puzzle/PuzzleFixture.h"

namespace {

// The touch code's log lines carry this tag in square brackets, so a test can count them apart
// from other lines.
const char* const Tag = "PLAYERTOUCHCONTROLLER";

// One upright segment at a board point and height.
std::vector<BoardBuilder::Segment> Upright(float x, float y, float z) {
    BoardBuilder::Segment s;
    s.position = {x, y, z};
    s.angle = 90.0f;
    return {s};
}

class TouchTest : public PuzzleTest {
  protected:
    // Call this after the bands are added. Play() comes last because taps count only in the
    // playing state.
    void Start() {
        Level().AddRack(5);
        Level().Build();
        Frames(1);
        Level().Play();
    }
    // A band of one upright segment; a covered one gets a cover band right over it.
    BasicElastic* AddCandidate(const std::string& name, float x, float z, bool covered) {
        BasicElastic* band = Level().AddBand(name, Level().Colour("Red"), Upright(x, 0, z));
        // A larger z is higher, so the cover sits one unit above at the same x and y: a band at z
        // 0.5 gets its cover at 1.5.
        if (covered) Level().AddBand(name + "Cover", Level().Colour("Blue"), Upright(x, 0, z + 1));
        return band;
    }
    // Records which segment the picker touched, and where.
    void Watch(BasicElastic* band) {
        // The listener keeps its own copy of the name, so the record needs no band pointer. Only
        // the first segment is watched, which is enough for the one-segment bands used with it.
        std::string name = band->gameObject()->name;
        band->colliders.front()->OnPlayerTouch.AddListener([this, name](Vector3 point) {
            touchedName = name;
            touchedAt = point;
            ++touches;
        });
    }

    // Draws the band as a tube along the line through these board points, of that radius.
    static void DrawTube(BasicElastic* band, const std::vector<Vector3>& line, float radius) {
        // The drawn tube gets its own line, separate from the segment boxes, so a case can make
        // what is seen differ from what the probe hits.
        Spline* spline = band->elementsParent->AddComponent<Spline>();
        std::vector<SplinePoint> points;
        for (Vector3 p : line) points.emplace_back(p);
        spline->SetPoints(points, SplineSpace::World);
        band->elasticManager->splineMesh->spline = spline;
        band->elasticManager->splineMesh->radius = radius;
    }
    static BoardBuilder::Segment Box(Vector2 centre, Vector2 size, float z) {
        BoardBuilder::Segment s;
        s.position = {centre.x, centre.y, z};
        s.size = {size.x, size.y, 0.2f};
        return s;
    }

    std::string touchedName;
    Vector3 touchedAt;
    // Counted as well as recorded, because a second touch of the same band would leave the name
    // unchanged.
    int touches = 0;
};

TEST_F(TouchTest, PicksTheNearestUncoveredElseTheHighestCoveredSegment) {
    struct Candidate {
        std::string name;
        float x, z;
        bool covered;
        bool segment = true;  // false: a collider that belongs to no segment
    };
    struct Case {
        const char* name;
        std::vector<Candidate> candidates;
        std::string hitOrder;  // names, in the order the sweep reports them
        std::string touched;
        // This differs from the touched band in one row: with U at distance 2 and C at 1, listed
        // "UC", U is touched but receives C's hit point. Listed "CU", U receives its own.
        std::string pointFrom;  // the candidate whose hit point is passed on
    };
    const Case cases[] = {
        {"nearer uncovered", {{"A", 1, 0, false}, {"B", 2, 0, false}}, "AB", "A", "A"},
        {"nearer uncovered, listed later", {{"A", 1, 0, false}, {"B", 2, 0, false}}, "BA", "A", "A"},
        {"equal distance goes to the later", {{"A", 1, 0, false}, {"B", -1, 0, false}}, "AB", "B", "B"},
        {"equal distance, other order", {{"A", 1, 0, false}, {"B", -1, 0, false}}, "BA", "A", "A"},
        {"highest covered though farther", {{"A", 1, 0, true}, {"B", 2, 0.5f, true}}, "AB", "B", "B"},
        {"covered at equal height: nearer", {{"A", 2, 0, true}, {"B", 1, 0, true}}, "AB", "B", "B"},
        {"covered tie goes to the later", {{"A", 1, 0, true}, {"B", -1, 0, true}}, "BA", "A", "A"},
        {"uncovered beats a nearer covered", {{"U", 2, 0, false}, {"C", 1, 0, true}}, "UC", "U", "C"},
        {"uncovered after a covered", {{"C", 1, 0, true}, {"U", 2, 0, false}}, "CU", "U", "U"},
        {"hits without a segment are skipped",
         {{"A", 1, 0, false}, {"P", 0, 0, false, false}},
         "PA",
         "A",
         "A"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Drops the previous case's board, so the bands and Start() below work on a fresh one.
        level.reset();
        touchedName.clear();
        touches = 0;
        std::map<char, BasicElastic*> bands;
        // Bands are keyed by the first letter of their name, so the names within a case must start
        // differently. Covers stay out of the map and are not put among the hits.
        for (const Candidate& k : c.candidates) bands[k.name[0]] = AddCandidate(k.name, k.x, k.z, k.covered);
        Start();
        std::map<char, BoxCollider*> boxes;
        // The box is fetched before the segment may be destroyed: P's box must still appear among
        // the hits while no segment belongs to it.
        for (const Candidate& k : c.candidates) {
            BasicElastic* band = bands[k.name[0]];
            boxes[k.name[0]] = band->colliders.front()->coll.Get();
            if (k.segment)
                Watch(band);
            else
                DestroyImmediate(band->colliders.front().Get());
        }

        std::vector<RaycastHit> hits;
        std::map<char, Vector3> points;
        for (char letter : c.hitOrder) {
            // The letter's character code serves as x, so A's point is at 65 and B's at 66. The
            // points are distinct, which shows whose was passed on, and they have nothing to do
            // with the bands' real places, so the expected ties at x 1 and -1 can only come from
            // the segments' positions.
            points[letter] = {static_cast<float>(letter), 0.5f, 0};
            RaycastHit hit;
            hit.collider = boxes[letter];
            hit.point = points[letter];
            hits.push_back(hit);
        }
        // The sweep is bypassed, which gives the case full control of the hit order. Distances
        // count from the second argument, the origin, so a band at x 2 is 2 away.
        Level().touch->CheckClosestElastics(hits, {0, 0});
        EXPECT_EQ(touches, 1);
        EXPECT_EQ(touchedName, c.touched);
        EXPECT_EQ(touchedAt, points[c.pointFrom[0]]);
    }
}

// The two lines cross at (1, 0.5), Under running upright at height 0 and Top lying across it at
// height 1. Both taps go to that crossing.
TEST_F(TouchTest, ATapTakesTheTopBandThroughTheRealProbe) {
    BasicElastic* under =
        Level().AddBand("Under", Level().Colour("Red"), BoardBuilder::Line({1, -2}, {1, 2}, 0));
    BasicElastic* top =
        Level().AddBand("Top", Level().Colour("Blue"), BoardBuilder::Line({-2, 0.5f}, {3, 0.5f}, 1));
    Start();
    // Clears what building and starting logged, so the counts below belong to this tap alone.
    log->entries.clear();

    HeadlessBackend::Tap(Level().ScreenPoint({1, 0.5f, 0}));
    EXPECT_TRUE(top->IsSelected());
    EXPECT_FALSE(under->IsSelected());
    EXPECT_EQ(Sent(Tag, "Mouse position 2D: (1.00, 0.50)"), 1);
    EXPECT_EQ(log->CountContaining(LogLevel::Info, "[" + std::string(Tag) + "] Hits detected amount: "), 1);
    // Under is playable now; the next tap takes it.
    HeadlessBackend::Tap(Level().ScreenPoint({1, 0.5f, 0}));
    EXPECT_TRUE(under->IsSelected());
    // Slots fill in the order the bands were taken, so Top holds the first and Under the second.
    EXPECT_EQ(Level().rack->links[0].elastic, top);
    EXPECT_EQ(Level().rack->links[1].elastic, under);
}

// The same crossing as in the test before, raised to heights 40 and 45. A probe that began at a
// fixed height below them would miss both bands or meet the wrong one first.
TEST_F(TouchTest, TheProbeStartsAboveTheHighestBand) {
    BasicElastic* under =
        Level().AddBand("Under", Level().Colour("Red"), BoardBuilder::Line({1, -2}, {1, 2}, 40));
    BasicElastic* top =
        Level().AddBand("Top", Level().Colour("Blue"), BoardBuilder::Line({-2, 0.5f}, {3, 0.5f}, 45));
    Start();
    HeadlessBackend::Tap(Level().ScreenPoint({1, 0.5f, 0}));
    EXPECT_TRUE(top->IsSelected());
    EXPECT_FALSE(under->IsSelected());
}

// The pick judges single segments, but a band can be taken only when none of its segments is
// covered. Here the part at x 0 is free and the part at x 3 lies under Cover, so the tap reaches
// the band and is then refused.
TEST_F(TouchTest, AnUncoveredSegmentOfACoveredBandWinsThePickAndTheBandRefuses) {
    ElasticData* red = Level().Colour("Red");
    std::vector<BoardBuilder::Segment> twoParts = Upright(0, 0, 0);
    twoParts.push_back(Upright(3, 0, 0).front());
    BasicElastic* band = Level().AddBand("TwoParts", red, twoParts);
    Level().AddBand("Cover", red, Upright(3, 0, 1));
    Start();
    // Guards the setup: if the tapped segment were covered too, the refusal would prove nothing
    // about picking an uncovered one.
    ASSERT_FALSE(band->colliders[0]->IsBehindElastic());

    HeadlessBackend::Tap(Level().ScreenPoint({0, 0, 0}));
    EXPECT_FALSE(band->IsSelected());
    // The whole list is compared, so the refusal must give exactly one preset and no other.
    EXPECT_EQ(Presets(), std::vector<HapticPreset>{HapticPreset::Failure});
    EXPECT_TRUE(band->anim->IsTriggerSet(BoardBuilder::WrongTrigger));
}

TEST_F(TouchTest, BetweenDrawnBandsTheOneSeenUnderTheFingerIsTouched) {
    struct Band {
        const char* name;
        std::vector<BoardBuilder::Segment> segments;
        std::vector<Vector3> tube;
        bool coveredElsewhere = false;  // a cover band lies over its last segment
    };
    struct Case {
        const char* what;
        std::vector<Band> bands;
        Vector2 tap;
        const char* taken;  // nullptr: the tap is refused
    };
    // Tubes have radius 0.1. In the first two cases the tap at y 0.06 is inside Under's tube at y
    // 0 but 0.19 from Beside's at 0.25, although Beside's segment middle is 0.19 away and Under's
    // is 1.5. In the third, y 0.075 is within 0.1 of both tubes yet outside both boxes, which end
    // at 0.05 and start at 0.1. In the last, y 0.17 is 0.08 from Beside's line and 0.17 from
    // Under's, so only Beside is under the finger.
    const Case cases[] = {
        // The other band's short segment has its middle much nearer the finger, its box within the probe's
        // reach, but its tube lies away from the finger.
        {"the tube under the finger beats a segment middle nearer it",
         {{"Under", {Box({0, 0}, {4, 0.2f}, 0)}, {{-2, 0, 0}, {2, 0, 0}}},
          {"Beside",
           {Box({1.5f, 0.25f}, {0.4f, 0.2f}, 0), Box({4, 0.25f}, {1, 0.2f}, 0)},
           {{1.3f, 0.25f, 0}, {4.5f, 0.25f, 0}},
           true}},
         {1.5f, 0.06f},
         "Under"},
        {"the tube under the finger beats a segment middle nearer it, playable too",
         {{"Under", {Box({0, 0}, {4, 0.2f}, 0)}, {{-2, 0, 0}, {2, 0, 0}}},
          {"Beside", {Box({1.5f, 0.25f}, {0.4f, 0.2f}, 0)}, {{1.3f, 0.25f, 0}, {1.7f, 0.25f, 0}}}},
         {1.5f, 0.06f},
         "Under"},
        // Two tubes overlap where their boxes do not: the higher one is drawn over the other there.
        {"of two tubes under the finger the higher",
         {{"High", {Box({0, 0}, {2, 0.1f}, 1)}, {{-1, 0, 1}, {1, 0, 1}}},
          {"Low", {Box({0.3f, 0.15f}, {2, 0.1f}, 0)}, {{-0.7f, 0.15f, 0}, {1.3f, 0.15f, 0}}}},
         {0.3f, 0.075f},
         "High"},
        {"a tap on the tube of a band covered elsewhere is refused",
         {{"Under", {Box({0, 0}, {4, 0.2f}, 0)}, {{-2, 0, 0}, {2, 0, 0}}},
          {"Beside",
           {Box({1.5f, 0.25f}, {0.4f, 0.2f}, 0), Box({4, 0.25f}, {1, 0.2f}, 0)},
           {{1.3f, 0.25f, 0}, {4.5f, 0.25f, 0}},
           true}},
         {1.5f, 0.17f},
         nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        level.reset();
        // Presets() is compared as a whole below, so a refusal from an earlier case must not
        // remain.
        haptics->played.clear();
        std::vector<BasicElastic*> bands;
        for (const Band& b : c.bands) {
            bands.push_back(Level().AddBand(b.name, Level().Colour("Red"), b.segments));
            if (b.coveredElsewhere) {
                // The cover goes one unit above the last segment. For Beside that is around x 4,
                // spanning 3.5 to 4.5, well away from the tap at 1.5, so the finger never meets
                // the cover itself.
                const Vector3 last = b.segments.back().position;
                Level().AddBand(std::string(b.name) + "Cover", Level().Colour("Blue"),
                                {Box({last.x, last.y}, {1, 0.2f}, last.z + 1)});
            }
        }
        for (size_t i = 0; i < bands.size(); ++i) DrawTube(bands[i], c.bands[i].tube, 0.1f);
        Start();
        HeadlessBackend::Tap(Level().ScreenPoint({c.tap.x, c.tap.y, 0}));
        // With taken null the expectation is false for each band, and the short circuit keeps the
        // name from being compared with a null pointer.
        for (BasicElastic* band : bands)
            EXPECT_EQ(band->IsSelected(), c.taken && band->gameObject()->name == c.taken)
                << band->gameObject()->name;
        EXPECT_EQ(Presets(),
                  c.taken ? std::vector<HapticPreset>{} : std::vector<HapticPreset>{HapticPreset::Failure});
    }
}

TEST_F(TouchTest, TapsCountOnlyWhilePlaying) {
    BasicElastic* band = Level().AddBand("Band", Level().Colour("Red"), Upright(0, 0, 0));
    Start();
    for (GameState state : {GameState::Start, GameState::Pause, GameState::End, GameState::Fail}) {
        SCOPED_TRACE(static_cast<int>(state));
        Level().state->ChangeGameState(state);
        log->entries.clear();
        HeadlessBackend::Tap(Level().ScreenPoint({0, 0, 0}));
        EXPECT_FALSE(band->IsSelected());
        // Outside play not even the pointer position is logged, so the tap is dropped before any
        // probing.
        EXPECT_EQ(log->CountContaining(LogLevel::Info, "[" + std::string(Tag) + "]"), 0);
    }
    // The same tap works once play resumes, which shows that the state, not a bad tap point, kept
    // the band in place.
    Level().Play();
    HeadlessBackend::Tap(Level().ScreenPoint({0, 0, 0}));
    EXPECT_TRUE(band->IsSelected());
}

// B lies directly under A, so taking A leaves B exposed beneath the pointer that is still held.
TEST_F(TouchTest, OnlyThePressTouchesAndAMissSendsOnlyThePosition) {
    BasicElastic* a = Level().AddBand("A", Level().Colour("Red"), Upright(0, 0, 0));
    BasicElastic* b = Level().AddBand("B", Level().Colour("Red"), Upright(0, 0, -1));
    Start();
    Watch(a);
    Watch(b);

    // Holding the pointer after the press touches nothing more, even once the first band is gone.
    HeadlessBackend::Press(Level().ScreenPoint({0, 0, 0}));
    // These frames give a held pointer the chance to touch B; a touch on every frame the pointer
    // is down would show here.
    Frames(5);
    HeadlessBackend::Release(Level().ScreenPoint({0, 0, 0}));
    EXPECT_EQ(touches, 1);
    EXPECT_TRUE(a->IsSelected());
    EXPECT_FALSE(b->IsSelected());

    log->entries.clear();
    // The point (4, 4) is far from both bands at the origin, so the position is logged but no hit
    // line follows.
    HeadlessBackend::Tap(Level().ScreenPoint({4, 4, 0}));
    EXPECT_EQ(Sent(Tag, "Mouse position 2D: (4.00, 4.00)"), 1);
    EXPECT_EQ(log->CountContaining(LogLevel::Info, "Hits detected amount"), 0);
    EXPECT_EQ(touches, 1);
}

// A press on a button that lies over a band is the button's alone: the band stays on the board.
TEST_F(TouchTest, APressOnAButtonOverABandLeavesTheBand) {
    BasicElastic* band = Level().AddBand("Band", Level().Colour("Red"), Upright(0, 0, 0));
    Start();
    const Vector2 at = Level().ScreenPoint({0, 0, 0});
    // The reference resolution equals the screen size, so one canvas unit is one pixel. The
    // anchored position is measured from the screen centre, hence half the width and height are
    // subtracted: a tap at the exact centre would give (0, 0). This puts the middle of the 80 by
    // 80 button on the band's pixel.
    const Json canvas = {
        {"objects",
         {{{"id", 1},
           {"name", "Canvas"},
           {"transform", {{"type", "RectTransform"}}},
           {"components", {{{"type", "Canvas"}, {"referenceResolution", {Screen::width, Screen::height}}}}},
           {"children",
            {{{"id", 2},
              {"name", "Over"},
              {"transform",
               {{"type", "RectTransform"},
                {"sizeDelta", {80, 80}},
                {"anchoredPosition",
                 {at.x - static_cast<float>(Screen::width) / 2,
                  at.y - static_cast<float>(Screen::height) / 2}}}},
              {"components", {{{"type", "Image"}}, {{"type", "Button"}}}}}}}},
          {{"id", 3}, {"name", "EventSystem"}, {"components", {{{"type", "EventSystem"}}}}}}}};
    LoadReport report{"overlay.json", {}};
    auto roots = Content::BuildObjects(canvas, report);
    ASSERT_TRUE(report.ok()) << report.errors.front();
    // Ownership of each built root passes to the engine here, and only then can Find() be expected
    // to see the button.
    for (auto& root : roots) Engine::Place(std::move(root), nullptr, nullptr);
    Button* button = GameObject::Find("Over")->GetComponent<Button>();
    int clicks = 0;
    button->onClick.AddListener([&clicks] { ++clicks; });

    HeadlessBackend::Tap(at);
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(band->IsSelected());

    // With the button out of the way the same pixel takes the band, which proves that the band was
    // within reach and the button alone held the first tap back.
    button->gameObject()->SetActive(false);
    HeadlessBackend::Tap(at);
    EXPECT_TRUE(band->IsSelected());
}

}  // namespace
