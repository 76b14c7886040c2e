#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <sstream>

#include "tests/puzzle/PuzzleFixture.h"

namespace {

// Sent matches this tag and the full message, so the wording of the rack's log lines is part of
// what these tests check.
const char* const Tag = "ELASTICSCONTROLLER";

// A board of bands that lie apart (nothing covers anything), one per letter of a colour code, and a rack.
class RackTest : public PuzzleTest {
  protected:
    // R red, B blue, G green, Y yellow.
    ElasticData* ColourOf(char letter) {
        static const std::map<char, std::string> names = {
            {'R', "Red"}, {'B', "Blue"}, {'G', "Green"}, {'Y', "Yellow"}};
        return Level().Colour(names.at(letter));
    }

    // One band per letter of `bands`, then a rack of `nails` holder nails; runs the first frame.
    void Prepare(const std::string& bands, int nails) {
        for (char letter : bands) {
            // The index gives both name and place, so "RBG" makes R0, B1 and G2. Rows hold seven:
            // index 8 lands at x = -6 + 2 = -4, y = 6 - 2 = 4. Bands are one unit long on a
            // two-unit grid, so they never touch.
            int i = static_cast<int>(Level().bands.size());
            Vector2 at{-6.0f + 2.0f * static_cast<float>(i % 7), 6.0f - 2.0f * static_cast<float>(i / 7)};
            BasicElastic* band = Level().AddBand(std::string(1, letter) + std::to_string(i), ColourOf(letter),
                                                 BoardBuilder::Line(at, at + Vector2{1, 0}, 0.0f));
            waiting[letter].push_back(band);
        }
        Level().AddRack(nails);
        Level().Build();
        Level().events->OnElasticCleared.AddListener([this](Elastic* e) { cleared.push_back(e); });
        Level().events->OnPlayerBoardFull.AddListener([this] { ++boardFull; });
        Level().events->OnAllElasticsCleared.AddListener([this] { ++allCleared; });
        Frames(1);
    }

    // Taps the next band of that colour that is still on the board.
    BasicElastic* Take(char letter) {
        auto& list = waiting[letter];
        EXPECT_FALSE(list.empty()) << "no band of " << letter << " left";
        BasicElastic* band = list.front();
        // The band leaves the list for good; undoing it later does not make it available to Take
        // again.
        list.erase(list.begin());
        band->Touched(band->colliders.front()->transform()->position());
        return band;
    }
    void TakeAll(const std::string& letters) {
        for (char letter : letters) Take(letter);
    }

    // The rack as text: one token per slot, the colour's letter ('-' free), '*' while being cleared.
    std::string Rack() const {
        std::ostringstream out;
        for (const NailElasticLink& link : level->rack->links) {
            if (out.tellp() > 0) out << ' ';
            // The two marks are independent: a slot with no band that is still marked as animating
            // prints as "-*".
            out << (link.elastic ? link.elastic->data->name.substr(0, 1) : "-");
            if (link.playingMatchAnimation) out << '*';
        }
        return out.str();
    }

    // Every slot's copy hangs on that slot's nail, in the slot's colour; free slots hold no copy.
    void ExpectCopiesOnTheirNails() const {
        for (size_t i = 0; i < level->rack->links.size(); ++i) {
            const NailElasticLink& link = level->rack->links[i];
            SCOPED_TRACE("slot " + std::to_string(i));
            if (!link.elastic) {
                EXPECT_FALSE(link.hangingElastic);
                continue;
            }
            ASSERT_TRUE(link.hangingElastic);
            EXPECT_EQ(link.hangingElastic->data.Raw(), link.elastic->data.Raw());
            EXPECT_EQ(link.hangingElastic->meshRenderer->sharedMaterial.Raw(),
                      link.elastic->data->elasticMaterial.Raw());
            Vector3 copy = link.hangingElastic->transform()->position();
            Vector3 nail = link.nail->transform()->position();
            // Tests call this right after a tap, with no frame in between, so copies must already
            // be in place when the tap returns.
            EXPECT_LT(Vector3::Distance(copy, nail), 1e-4f);
        }
    }

    const BoardBuilder::Timing& T() { return Level().timing; }

    // Bands not yet tapped, by colour and in the order Prepare created them.
    std::map<char, std::vector<BasicElastic*>> waiting;
    std::vector<Elastic*> cleared;
    int boardFull = 0;
    int allCleared = 0;
};

TEST_F(RackTest, SlotsFollowTheNailsLastListedFirstAndAnswerTheirQueries) {
    Prepare("", 3);
    ElasticsController* rack = Level().rack;
    ASSERT_EQ(rack->links.size(), 3u);
    // The slots run against the nail list: with three nails, slot 0 uses nail 2 and slot 2 uses
    // nail 0.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(rack->links[i].nail, rack->nailsSpawned[2 - i]);

    EXPECT_FALSE(rack->IsFull());
    EXPECT_EQ(Sent(Tag, "No empty spaces are available!"), 0);
    EXPECT_EQ(rack->GetNextFreeNailLink(), &rack->links[0]);
    // No slot lies below index 0, so the search finds nothing and logs that it did.
    EXPECT_EQ(rack->SmallestIndexLink(0), nullptr);
    EXPECT_EQ(Sent(Tag, "There was no smaller indexes available to adjust position."), 1);
    EXPECT_TRUE(rack->NotPlayingAnyMatchAnimation());
    EXPECT_EQ(Sent(Tag, "No match animations are being played!"), 1);

    // A slot being cleared with its band still set counts as full and as not free.
    for (NailElasticLink& link : rack->links) link.elastic = Level().AddBand("Stand-in", ColourOf('R'), {});
    rack->links[1].playingMatchAnimation = true;
    EXPECT_TRUE(rack->IsFull());
    // Counted once although IsFull was asked twice, because the earlier call found room and logged
    // nothing.
    EXPECT_EQ(Sent(Tag, "No empty spaces are available!"), 1);
    EXPECT_FALSE(rack->NotPlayingAnyMatchAnimation());
    EXPECT_EQ(rack->GetNextFreeNailLink(), nullptr);
    EXPECT_EQ(Sent(Tag, "There is no available nails."), 1);
}

TEST_F(RackTest, ExtraNailsExtendTheRowInSlotOrderAroundItsCentre) {
    Prepare("RBR", 3);
    ElasticsController* rack = Level().rack;
    TakeAll("RB");
    auto at = [&](size_t slot) { return rack->links[slot].nail->transform()->position(); };
    const Vector3 step = at(1) - at(0);
    const Vector3 centre = at(1);
    // Evenly spaced by `spacing` along the first step's direction, in slot order, around the centre.
    auto expectRow = [&](size_t nails, float spacing) {
        ASSERT_EQ(rack->links.size(), nails);
        ASSERT_EQ(rack->nailsSpawned.size(), nails);
        Vector3 sum = Vector3::zero();
        for (size_t i = 0; i < nails; ++i) sum = sum + at(i);
        for (size_t i = 1; i < nails; ++i)
            EXPECT_LT(Vector3::Distance(at(i) - at(i - 1), step.normalized() * spacing), 1e-4f) << i;
        EXPECT_LT(Vector3::Distance(sum / static_cast<float>(nails), centre), 1e-4f);
        ExpectCopiesOnTheirNails();
    };

    rack->SpawnNewNails(1);
    expectRow(4, step.magnitude());
    rack->SpawnNewNails(2);
    expectRow(6, step.magnitude());
    for (size_t i = 3; i < 6; ++i) {
        EXPECT_TRUE(rack->links[i].IsFree());
        EXPECT_EQ(rack->links[i].nail, rack->nailsSpawned[i]);
        EXPECT_EQ(rack->links[i].nail->transform()->parent(), rack->bottomNailsParent.Get());
    }
    EXPECT_EQ(Rack(), "R B - - - -");

    // Past its widest the row closes up instead of leaving the screen.
    rack->maxRowWidth = 4 * step.magnitude();
    rack->SpawnNewNails(1);
    expectRow(7, 4 * step.magnitude() / 6);
    Take('R');
    EXPECT_EQ(Rack(), "R R B - - - -");
    ExpectCopiesOnTheirNails();
}

TEST_F(RackTest, ACopyFliesFromItsBandToItsSlotFollowingTheSlotOnTheWay) {
    Prepare("RBR", 5);
    Level().rack->hangingElasticPrefab->flyDuration = 0.3f;
    Take('R');
    BasicElastic* blue = Take('B');
    HangingElastic* copy = Level().rack->links[1].hangingElastic.Get();
    ASSERT_NE(copy, nullptr);
    EXPECT_LT(Vector3::Distance(copy->transform()->position(), blue->MiddlePoint()), 1e-4f)
        << "starts at its band";

    Frames(3);
    const Vector3 nail1 = Level().rack->links[1].nail->transform()->position();
    const float halfWay = Vector3::Distance(copy->transform()->position(), nail1);
    EXPECT_GT(halfWay, 1e-3f);
    EXPECT_LT(halfWay, Vector3::Distance(blue->MiddlePoint(), nail1));

    // A red placed meanwhile moves the blue copy up a slot: the flight ends on the new slot's nail.
    Take('R');
    EXPECT_EQ(Rack(), "R R B - -");
    ASSERT_EQ(Level().rack->links[2].hangingElastic.Get(), copy);
    Seconds(0.4);
    ExpectCopiesOnTheirNails();
}

TEST_F(RackTest, ACopyHangsRightAfterTheRunOfItsColour) {
    struct Case {
        std::string before;
        char added;
        std::string rack;
    };
    // With R B on the rack, a new R goes into slot 1 and B moves to slot 2. With R B G Y, a new B
    // takes slot 2 and pushes G and Y one slot up. A completed three still shows in full, since no
    // time passes before the check.
    const Case cases[] = {
        {"", 'R', "R - - - -"},     {"RB", 'G', "R B G - -"},   {"RB", 'B', "R B B - -"},
        {"RB", 'R', "R R B - -"},   {"RRB", 'R', "R R R B -"},  {"RBG", 'R', "R R B G -"},
        {"RBGY", 'B', "R B B G Y"}, {"RBBG", 'G', "R B B G G"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.before + " + " + c.added);
        level.reset();
        waiting.clear();
        Prepare(c.before + c.added + "RRBBGGYY", 5);
        TakeAll(c.before);
        Take(c.added);
        EXPECT_EQ(Rack(), c.rack);
        ExpectCopiesOnTheirNails();
    }
}

TEST_F(RackTest, AColourWithoutARunGetsTheFirstFreeSlot) {
    Prepare("RRRRB", 5);
    TakeAll("RRR");
    // The extra 0.02 seconds step just past the pause, so the three reds have been collected and
    // marked.
    Seconds(T().delayBeforeMatchFeedback + 0.02);
    ASSERT_EQ(Rack(), "R* R* R* - -");
    // Every red on the rack is being cleared: the new red finds no run and joins no match.
    const char* noRun = "There is no nails with Elastics matching the data: Red (BasicElasticData)";
    int before = Sent(Tag, noRun);
    Take('R');
    EXPECT_EQ(Sent(Tag, noRun), before + 1);
    EXPECT_EQ(Rack(), "R* R* R* R -");
    Take('B');
    EXPECT_EQ(Rack(), "R* R* R* R B");
    ExpectCopiesOnTheirNails();

    // Once the three are gone, the late red and the blue move from slots 3 and 4 to slots 0 and 1.
    // The late red stays because it was placed after the match had been collected.
    Seconds(2.0);
    EXPECT_EQ(Rack(), "R B - - -");
    EXPECT_EQ(cleared.size(), 3u);
    ExpectCopiesOnTheirNails();
}

TEST_F(RackTest, AMatchIsClearedAfterItsPausesAndTheRackCloses) {
    Prepare("RRRB", 5);
    std::vector<HangingElastic*> finished;
    Level().events->OnHangingElasticMatchAnimationFinished.AddListener(
        [&](HangingElastic* copy) { finished.push_back(copy); });
    TakeAll("RRB");
    BasicElastic* lastRed = Take('R');
    EXPECT_EQ(Rack(), "R R R B -");
    EXPECT_EQ(Sent(Tag, "Found a match with data: Red (BasicElasticData)"), 1);
    EXPECT_EQ(Sent(Tag, "Clear Matching Data: Red (BasicElasticData)"), 1);
    std::vector<HangingElastic*> copies;
    for (int i = 0; i < 3; ++i) copies.push_back(Level().rack->links[i].hangingElastic.Get());
    // References see the copies go; the raw pointers only name them in the order they finished.
    const std::vector<Ref<HangingElastic>> held(copies.begin(), copies.end());

    Seconds(T().delayBeforeMatchFeedback - 0.05);
    EXPECT_TRUE(cleared.empty());
    EXPECT_EQ(Rack(), "R R R B -");

    Seconds(0.06);
    // Collected from the highest slot down; the first copy starts at once, the others one pause apart.
    ASSERT_EQ(cleared.size(), 3u);
    EXPECT_EQ(cleared[0], lastRed);
    EXPECT_EQ(Rack(), "R* R* R* B -");
    EXPECT_TRUE(copies[2]->anim->IsTriggerSet(BoardBuilder::MatchTrigger));
    EXPECT_FALSE(copies[0]->anim->IsTriggerSet(BoardBuilder::MatchTrigger));
    Seconds(T().delayBetweenMatchAnimations * 2 + 0.02);
    EXPECT_TRUE(copies[0]->anim->IsTriggerSet(BoardBuilder::MatchTrigger));

    Seconds(2.0);
    EXPECT_EQ(finished, (std::vector<HangingElastic*>{copies[2], copies[1], copies[0]}));
    EXPECT_EQ(Presets(), std::vector<HapticPreset>(3, HapticPreset::HeavyImpact));
    for (const Ref<HangingElastic>& copy : held) EXPECT_FALSE(copy) << "each copy is destroyed";
    EXPECT_EQ(Rack(), "B - - - -");
    EXPECT_EQ(Sent(Tag, "Clearing link after match animation..."), 3);
    ExpectCopiesOnTheirNails();
    EXPECT_EQ(Level().rack->currentNumberofElasticsCleared, 3);
    EXPECT_EQ(allCleared, 0);
    EXPECT_EQ(boardFull, 0);
}

TEST_F(RackTest, CopiesPlacedDuringThePauseWaitForAThreeOfTheirOwn) {
    Prepare("RRRRRRB", 7);
    TakeAll("RRR");
    Seconds(T().delayBeforeMatchFeedback / 2);
    Take('R');
    EXPECT_EQ(Rack(), "R R R R - - -");
    // The fourth copy completes nothing: no second clear.
    EXPECT_EQ(Sent(Tag, "Clear Matching Data: Red (BasicElasticData)"), 1);

    Seconds(T().delayBeforeMatchFeedback / 2 + 0.02);
    EXPECT_EQ(cleared.size(), 3u);
    EXPECT_EQ(Rack(), "R* R* R* R - - -");
    Seconds(2.0);
    EXPECT_EQ(Rack(), "R - - - - - -");
    ExpectCopiesOnTheirNails();

    // Two more make the next three.
    TakeAll("RR");
    Seconds(2.0);
    EXPECT_EQ(cleared.size(), 6u);
    EXPECT_EQ(Rack(), "- - - - - - -");
    EXPECT_EQ(Level().rack->currentNumberofElasticsCleared, 6);
}

TEST_F(RackTest, EveryThreeCompletedWhileAnotherIsPendingClears) {
    Prepare("RRRBBBG", 7);
    TakeAll("RRRBBB");
    EXPECT_EQ(Sent(Tag, "Clear Matching Data: Red (BasicElasticData)"), 1);
    EXPECT_EQ(Sent(Tag, "Clear Matching Data: Blue (BasicElasticData)"), 1);
    Seconds(T().delayBeforeMatchFeedback + 0.02);
    EXPECT_EQ(Rack(), "R* R* R* B* B* B* -");
    Seconds(2.0);
    EXPECT_EQ(cleared.size(), 6u);
    EXPECT_EQ(Rack(), "- - - - - - -");
}

TEST_F(RackTest, UndoingACopyOfAPendingMatchCallsItOff) {
    Prepare("RRRB", 5);
    TakeAll("RR");
    BasicElastic* third = Take('R');
    Ref<HangingElastic> thirdCopy = Level().rack->links[2].hangingElastic;
    Seconds(T().delayBeforeMatchFeedback / 2);

    third->Undo();
    EXPECT_FALSE(third->IsSelected());
    EXPECT_EQ(Rack(), "R R - - -");
    Frames(1);
    EXPECT_FALSE(thirdCopy);

    // The other two stay, unflagged, past the pause.
    Seconds(T().delayBeforeMatchFeedback + 0.02);
    EXPECT_TRUE(cleared.empty());
    EXPECT_EQ(Rack(), "R R - - -");
    EXPECT_TRUE(Level().rack->NoMatchPending());

    // and match again with a third.
    third->Touched(third->colliders.front()->transform()->position());
    Seconds(2.0);
    EXPECT_EQ(cleared.size(), 3u);
    EXPECT_EQ(Rack(), "- - - - -");
}

TEST_F(RackTest, UndoOfABandWithoutACopyChangesNoSlotAndStillCompacts) {
    Prepare("RBG", 5);
    TakeAll("RB");
    // The green band was third in the code, hence index 2 in its name. It was never tapped, so no
    // slot refers to it.
    BasicElastic* green = Level().Band("G2");
    ASSERT_FALSE(green->IsSelected());
    int compactions = Sent(Tag, "Called AdjustPositions");
    green->Undo();
    EXPECT_EQ(Rack(), "R B - - -");
    // Undo closes up the rack even when it found nothing to remove.
    EXPECT_EQ(Sent(Tag, "Called AdjustPositions"), compactions + 1);
    ExpectCopiesOnTheirNails();
}

// An undo calls off the match its band was claimed by; when the band is not the last taken, the two copies
// it leaves and a later copy of the colour make a new three, which plays.
TEST_F(RackTest, CopiesReleasedByACalledOffMatchMakeANewThree) {
    Prepare("RRRR", 5);
    BasicElastic* first = Take('R');
    TakeAll("RRR");
    ASSERT_EQ(Rack(), "R R R R -");
    ASSERT_EQ(Level().rack->pendingMatches.size(), 1u);
    first->Undo();
    ASSERT_EQ(Level().rack->pendingMatches.size(), 1u);
    EXPECT_EQ(Rack(), "R R R - -");
    Seconds(2.0);
    EXPECT_EQ(cleared.size(), 3u);
    EXPECT_EQ(std::find(cleared.begin(), cleared.end(), first), cleared.end());
    EXPECT_EQ(Rack(), "- - - - -");
}

TEST_F(RackTest, UndoingABandBeingClearedFreesItsSlot) {
    Prepare("RRRB", 5);
    BasicElastic* first = Take('R');
    TakeAll("RRB");
    Seconds(T().delayBeforeMatchFeedback + 0.02);
    ASSERT_EQ(Rack(), "R* R* R* B -");
    // The undo controller never offers such a band; should one come back anyway, its slot must not stay
    // blocked by a copy that no longer exists.
    first->Undo();
    // The two remaining reds move up with their marks still set, so the slots change while their
    // animations go on.
    EXPECT_EQ(Rack(), "R* R* B - -");
    ExpectCopiesOnTheirNails();
    Seconds(2.0);
    EXPECT_EQ(Rack(), "B - - - -");
    ExpectCopiesOnTheirNails();
}

// The tap asks the same question as the placement: a band with no free slot for it is refused there, and
// a placement that finds no slot all the same puts the band back as a refusal.
TEST_F(RackTest, ABandWithNoFreeSlotIsRefusedAndNeverPlaced) {
    Prepare("RB", 2);
    Take('R');
    // A slot held by a vanished match: not full, yet nothing is free.
    Level().rack->links[1].playingMatchAnimation = true;
    int selections = 0;
    Level().events->OnElasticSelected.AddListener([&selections](Elastic*) { ++selections; });
    BasicElastic* blue = Take('B');
    EXPECT_FALSE(blue->IsSelected());
    EXPECT_EQ(selections, 0);
    EXPECT_TRUE(blue->anim->IsTriggerSet(BoardBuilder::WrongTrigger));
    EXPECT_EQ(Rack(), "R -*");

    blue->SelectedState();
    Level().rack->ElasticWasSelected(blue);
    EXPECT_FALSE(blue->IsSelected());
    EXPECT_EQ(Rack(), "R -*");
    EXPECT_EQ(Sent(Tag, "There is no available nails."), 1);
    EXPECT_EQ(log->CountContaining(LogLevel::Error, "no slot for a selected band"), 1);
}

TEST_F(RackTest, BoardFullOnlyFromAPlacementWithNoMatchPlaying) {
    struct Case {
        const char* name;
        std::string bands;
        int nails;
        std::string firstTaps;
        double pause;  // seconds between the first taps and the last one
        char last;
        int fullAtOnce;
        int fullLater;
    };
    // Taken from the default timing because the cases are listed before their levels exist, and
    // each new builder starts with those defaults.
    const double collected = BoardBuilder::Timing{}.delayBeforeMatchFeedback + 0.02;
    const Case cases[] = {
        {"last slot, nothing matching", "RBG", 3, "RB", 0, 'G', 1, 0},
        {"last slot while a match animates", "RRRB", 4, "RRR", collected, 'B', 0, 0},
        {"last slot before the match is collected", "RRRB", 4, "RRR", 0.1, 'B', 0, 0},
        {"a slot left over", "RBG", 4, "RB", 0, 'G', 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        level.reset();
        waiting.clear();
        // The counter belongs to the fixture and outlives the level, so it is reset for each case.
        boardFull = 0;
        Prepare(c.bands, c.nails);
        TakeAll(c.firstTaps);
        if (c.pause > 0) Seconds(c.pause);
        Take(c.last);
        // In the second and third cases the last tap fills the rack, but a match is animating or
        // about to, so slots will soon be free and the event must not be raised.
        EXPECT_EQ(boardFull, c.fullAtOnce);
        // Three more seconds show that the event is not raised late, once the matches have been
        // cleared.
        Seconds(3.0);
        EXPECT_EQ(boardFull, c.fullAtOnce + c.fullLater);
    }
}

TEST_F(RackTest, AllClearedFollowsItsPauseWhileTheMatchStillAnimates) {
    // The longer animation has to be set before Prepare. It keeps the copies on the rack past the
    // pause before the all-cleared event, so the test can tell that the event does not wait for
    // them.
    Level().timing.copyMatchAnimationDuration = 1.0f;
    Prepare("RRR", 5);
    // Starting at -1 separates a listener that never ran from one that found no copies.
    int copiesAliveAtAllCleared = -1;
    Level().events->OnAllElasticsCleared.AddListener([&] {
        copiesAliveAtAllCleared = 0;
        for (const NailElasticLink& link : level->rack->links)
            if (link.hangingElastic) ++copiesAliveAtAllCleared;
    });
    EXPECT_EQ(Level().rack->maxNumberOfElastics, 3);
    TakeAll("RRR");
    Seconds(T().delayBeforeMatchFeedback + 0.02);
    EXPECT_EQ(cleared.size(), 3u);
    EXPECT_EQ(allCleared, 0);
    // This stops 0.03 seconds short of the event, counting the 0.02 already spent; the next step
    // goes 0.03 seconds beyond it.
    Seconds(T().delayBeforeAllClearCallback - 0.05);
    EXPECT_EQ(allCleared, 0);
    Seconds(0.06);
    EXPECT_EQ(allCleared, 1);
    EXPECT_EQ(copiesAliveAtAllCleared, 3);
    Seconds(3.0);
    // The event comes once, with no repeat when the last copies finish their animation.
    EXPECT_EQ(allCleared, 1);
    EXPECT_EQ(Rack(), "- - - - -");
}

TEST_F(RackTest, RoutinesStopWhenTheRackGoesWithItsScene) {
    Prepare("RRRB", 5);
    TakeAll("RRR");
    // The level is reloaded during the pause: nothing of the old rack may run afterwards.
    SceneManager::CreateScene("Next");
    // The rack goes while its match is still waiting out the pause. The three seconds that follow
    // are longer than that pause, so a routine still running would have had time to report cleared
    // bands.
    DestroyImmediate(Level().root);
    Seconds(3.0);
    EXPECT_TRUE(cleared.empty());
    EXPECT_EQ(log->CountLevel(LogLevel::Error), 0);
}

}  // namespace
