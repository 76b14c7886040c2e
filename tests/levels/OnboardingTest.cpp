/*
 * Checks the in-level tutorials: which one the manager sets up for the shown level, how the
 * starting tutorial's hand moves from band to band, and how two components step through lists of
 * objects. The manager, swipe and enabler tests make their objects in code and drive them by
 * direct calls, frames or events. The hand tests need a board in play, so their fixture builds six
 * bands first and then loads the tutorial from content. A tap changes which bands can be played,
 * so the fixture's helpers ask the board afresh instead of keeping a list.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "kit/InputController.h"
#include "onboarding/ObjectEnableAfterTouchingElastic.h"
#include "onboarding/OnboardingManager.h"
#include "onboarding/SequentialOnboarding.h"
#include "onboarding/StartingOnboarding.h"
#include "platform/render/Camera.h"
#include "sim/BoardBuilder.h"
#include "tests/levels/ContentSupport.h"
#include "tests/levels/LevelsFixture.h"

namespace {

// A tutorial that counts its set-ups.
class CountingOnboarding : public Onboarding {
  public:
    void Setup() override { ++setups; }
    int setups = 0;
};

class OnboardingTest : public LevelsTest {
  protected:
    GameObject* Object(const std::string& name, bool active) {
        GameObject* g = Make(name);
        g->SetActive(active);
        return g;
    }
    // Reads the object's own switch, not whether a parent hides it, and keeps the list's order, so
    // {false, true, false} tells which position is on.
    static std::vector<bool> ActiveStates(const std::vector<Ref<GameObject>>& objects) {
        std::vector<bool> out;
        for (const Ref<GameObject>& g : objects) out.push_back(g->activeSelf());
        return out;
    }
};

TEST_F(OnboardingTest, TheFirstTutorialListedForTheShownLevelIsSetUp) {
    MakeGameManager(3);
    Wake();
    auto* manager = Make("Onboardings")->AddComponent<OnboardingManager>();
    auto* first = Make("First")->AddComponent<CountingOnboarding>();
    auto* third = Make("Third")->AddComponent<CountingOnboarding>();
    auto* again = Make("ThirdAgain")->AddComponent<CountingOnboarding>();
    // Entries hold a level index counted from 0 while the shown level counts from 1, so shown
    // level 3 matches the entries with 2. Two entries share that index to show which of them wins.
    manager->allOnboardings = {{first, 0}, {third, 2}, {again, 2}};

    struct Case {
        int shown;
        int first, third, again;
    };
    // Shown 2 looks for index 1, which has no entry, and shown 0 lies before the first level, so
    // neither row sets anything up.
    const Case cases[] = {{1, 1, 0, 0}, {2, 0, 0, 0}, {3, 0, 1, 0}, {0, 0, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown);
        first->setups = third->setups = again->setups = 0;
        catalogue->SetShownLevelIndex(c.shown);
        const std::string line = "[ONBOARDINGMANAGER] Current level: " + std::to_string(c.shown);
        // The log keeps its lines from row to row, so the check is for one line more than before,
        // not for a total.
        const int before = log->Count(LogLevel::Info, line);
        manager->CheckPossibleOnboarding();
        EXPECT_EQ(log->Count(LogLevel::Info, line), before + 1);
        EXPECT_EQ(first->setups, c.first);
        EXPECT_EQ(third->setups, c.third);
        EXPECT_EQ(again->setups, c.again) << "a later entry for the same level is not looked at";
    }
}

TEST_F(OnboardingTest, TheManagerPicksOnItsFirstFrame) {
    MakeGameManager(3);
    Wake();
    auto* manager = Make("Onboardings")->AddComponent<OnboardingManager>();
    auto* tutorial = Make("Tutorial")->AddComponent<CountingOnboarding>();
    // Both entries are for index 0, the level shown at the start. The search must stop at the
    // empty one instead of going on to the next that has a tutorial.
    manager->allOnboardings = {{nullptr, 0}, {tutorial, 0}};
    // CheckPossibleOnboarding is not called here, so the log line below can come only from the
    // manager's own first frame.
    Frames(1);
    EXPECT_EQ(log->Count(LogLevel::Info, "[ONBOARDINGMANAGER] Current level: 1"), 1);
    EXPECT_EQ(tutorial->setups, 0) << "the first entry for the level decides, even without a tutorial";
}

// The starting tutorial over a board where Top lies on Under and four bands lie apart, each of its own
// colour so that no taps match.
class StartingOnboardingTest : public OnboardingTest {
  protected:
    void SetUp() override {
        OnboardingTest::SetUp();
        // Made after the engine is fresh, gone before it is reset.
        builder = std::make_unique<BoardBuilder>();
        board = builder.get();
        const char* names[] = {"Top", "Under", "A", "B", "C", "D"};
        for (int i = 0; i < 6; ++i) colour[i] = board->Colour(names[i]);
        // Top runs level and Under upright, so they cross at the origin, where the last argument
        // puts Top above.
        board->AddBand("Top", colour[0], BoardBuilder::Line({-2, 0}, {2, 0}, 1.0f));
        board->AddBand("Under", colour[1], BoardBuilder::Line({0, -2}, {0, 2}, 0.0f));
        for (int i = 0; i < 4; ++i) {
            // Gives y = 4, 6, 8 and 10. Under ends at y = 2, so these four neither cover it nor
            // one another, and five bands can be tapped at the start.
            const float y = 4.0f + 2.0f * static_cast<float>(i);
            board->AddBand(names[2 + i], colour[2 + i], BoardBuilder::Line({-2, y}, {2, y}, 0.0f));
        }
        // Room for every band, so the board can be emptied.
        board->AddRack(6);
        board->Build();
        board->Play();
        Frames(1);

        // The hand and the hint start switched off, so a test that finds them on knows that Setup
        // did it. If the content fails to build, the assertion ends SetUp and the test body is not
        // run.
        ASSERT_TRUE(BuildContent(R"({"objects": [
          {"id": 1, "name": "Hand", "active": false, "transform": {"type": "RectTransform"}},
          {"id": 2, "name": "Hint", "active": false},
          {"id": 3, "name": "Tutorial", "components": [{"type": "StartingOnboarding",
            "elasticsThatShowHandAmount": 3, "handTransform": "#1", "onboardingText": "#2"}]}
        ]})"));
        tutorial = GameObject::Find("Tutorial")->GetComponent<StartingOnboarding>();
        hand = tutorial->handTransform->gameObject();
        hint = tutorial->onboardingText.Get();
    }

    void TearDown() override {
        builder.reset();
        OnboardingTest::TearDown();
    }

    // Calls the band directly at its first collider, without asking whether it is covered, so a
    // test must choose a playable band itself.
    void Tap(Elastic* band) { band->Touched(band->colliders.front()->transform()->position()); }
    Vector3 ScreenOf(const Elastic* band) const {
        return board->camera->WorldToScreenPoint(band->colliders.front()->transform()->position());
    }
    // Asks the board on each call because taking one band can free another, as Top does for Under.
    bool Playable(const Elastic* band) {
        for (Elastic* e : board->board->GetPlayableElastics())
            if (e == band) return true;
        return false;
    }
    // The hand is shown over the current target, which can be tapped now.
    ::testing::AssertionResult PointsAtTarget() {
        // The checks go from the target to the hand's place, so the message names the first thing
        // that is wrong. ScreenOf uses the same collider that Tap touches, which ties the hand to
        // the point a player would press.
        Elastic* target = tutorial->targetElastic.TryGet();
        if (!target) return ::testing::AssertionFailure() << "no target";
        if (!hand->activeSelf()) return ::testing::AssertionFailure() << "hand hidden";
        if (!Playable(target))
            return ::testing::AssertionFailure() << target->gameObject()->name << " is covered";
        const Vector3 at = tutorial->handTransform->position(), want = ScreenOf(target);
        if (Vector3::Distance(at, want) > 0.01f)
            return ::testing::AssertionFailure() << "hand not over " << target->gameObject()->name;
        return ::testing::AssertionSuccess();
    }
    // Null when the target is the sole playable band, and Tap cannot take null. Before the first
    // tap there are five to choose from.
    Elastic* PlayableOtherThanTarget() {
        for (Elastic* e : board->board->GetPlayableElastics())
            if (e != tutorial->targetElastic.TryGet()) return e;
        return nullptr;
    }

    std::unique_ptr<BoardBuilder> builder;
    // A plain view of what builder owns; it must not be used once TearDown has reset builder.
    BoardBuilder* board = nullptr;
    ElasticData* colour[6] = {};
    StartingOnboarding* tutorial = nullptr;
    GameObject* hand = nullptr;
    GameObject* hint = nullptr;
};

TEST_F(StartingOnboardingTest, TheHandFollowsEachTappedTargetAndGoesAfterTheLast) {
    tutorial->Setup();
    EXPECT_TRUE(hint->activeSelf());
    ASSERT_TRUE(PointsAtTarget());

    // A tap on another band neither moves the hand nor counts.
    Elastic* target = tutorial->targetElastic.Get();
    const Vector3 handAt = tutorial->handTransform->position();
    Tap(PlayableOtherThanTarget());
    EXPECT_EQ(tutorial->targetElastic, target);
    EXPECT_EQ(tutorial->handTransform->position(), handAt);
    EXPECT_EQ(tutorial->currentElasticsHelped, 0);

    // The content asks for three helped bands. The first two taps must each bring a new target,
    // while the third ends the help, so PointsAtTarget would rightly fail after it.
    for (int helped = 1; helped <= 3; ++helped) {
        SCOPED_TRACE(helped);
        Tap(tutorial->targetElastic.Get());
        EXPECT_EQ(tutorial->currentElasticsHelped, helped);
        if (helped < 3) {
            EXPECT_TRUE(PointsAtTarget());
        }
    }
    EXPECT_FALSE(hand->activeSelf());
    EXPECT_FALSE(tutorial->targetElastic);
    EXPECT_TRUE(hint->activeSelf()) << "the hint stays until the level ends";
}

TEST_F(StartingOnboardingTest, CompletingTheLevelHidesTheHintButNotTheHand) {
    tutorial->Setup();
    // Fail comes first to show that a change of state alone does not hide the hint; it takes End.
    board->state->ChangeGameState(GameState::Fail);
    EXPECT_TRUE(hint->activeSelf());
    board->state->ChangeGameState(GameState::End);
    EXPECT_FALSE(hint->activeSelf());
    EXPECT_TRUE(hand->activeSelf());
}

TEST_F(StartingOnboardingTest, WithNothingLeftToTapTheHandStaysHidden) {
    for (Elastic* band : board->board->GetPlayableElastics())
        if (band != board->Band("Top")) Tap(band);
    // Set up with A to D already gone, so two bands are left for a tutorial that wants three. The
    // hand must then go for lack of a target, with the count at 2.
    tutorial->Setup();
    ASSERT_EQ(tutorial->targetElastic, board->Band("Top")) << "the only band that can be tapped";
    Tap(board->Band("Top"));
    ASSERT_TRUE(PointsAtTarget());
    ASSERT_EQ(tutorial->targetElastic, board->Band("Under")) << "freed by taking Top";
    Tap(board->Band("Under"));
    EXPECT_EQ(tutorial->currentElasticsHelped, 2);
    EXPECT_FALSE(hand->activeSelf());
    EXPECT_FALSE(tutorial->targetElastic);
    EXPECT_EQ(log->CountLevel(LogLevel::Error), 0);
}

TEST_F(OnboardingTest, SwipesStepThroughTheSequenceOneObjectAtATime) {
    auto* input = Make("Input")->AddComponent<Vek::InputController>();
    auto* steps = Make("Steps")->AddComponent<SequentialOnboarding>();
    for (const char* name : {"One", "Two", "Three"}) steps->sequence.push_back(Object(name, false));
    Frames(1);
    // Row 0 is the state after the first frame, before a swipe; rows 1 to 4 follow one swipe each.
    // The last two look alike because the third swipe switches off Three and the fourth finds
    // nothing more to show.
    const std::vector<std::vector<bool>> expected = {{true, false, false},
                                                     {false, true, false},
                                                     {false, false, true},
                                                     {false, false, false},
                                                     {false, false, false}};
    for (size_t swipe = 0; swipe < expected.size(); ++swipe) {
        SCOPED_TRACE(swipe);
        if (swipe > 0) input->onSwipe.Invoke(Vek::SwipeDirection::Left);
        EXPECT_EQ(ActiveStates(steps->sequence), expected[swipe]);
    }
    EXPECT_EQ(steps->value, 4) << "swipes after the last object only count";
}

TEST_F(OnboardingTest, EachBandTapSwitchesTheNextObjectOn) {
    auto* events = Make("Events")->AddComponent<GameEventsProvider>();
    auto* enabler = Make("Enabler")->AddComponent<ObjectEnableAfterTouchingElastic>();
    for (const char* name : {"One", "Two"}) enabler->objectsToEnable.push_back(Object(name, false));
    Frames(1);
    EXPECT_EQ(ActiveStates(enabler->objectsToEnable), (std::vector<bool>{false, false}));
    // The event carries no band, so what is switched on depends on the number of taps alone.
    // Objects already on stay on, unlike in the swipe sequence.
    events->ElasticWasSelected(nullptr);
    EXPECT_EQ(ActiveStates(enabler->objectsToEnable), (std::vector<bool>{true, false}));
    events->ElasticWasSelected(nullptr);
    events->ElasticWasSelected(nullptr);
    EXPECT_EQ(ActiveStates(enabler->objectsToEnable), (std::vector<bool>{true, true}));
    // Three taps met two objects, and the index stops at the list's size instead of counting on to
    // 3.
    EXPECT_EQ(enabler->currentIndex, 2) << "a tap after the last object is ignored";
}

}  // namespace
