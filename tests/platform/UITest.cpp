/*
 * Drives the UI from a small scene written as JSON: pointer presses and releases are queued,
 * frames are run, and the resulting clicks are counted. The button has two listeners, a counter
 * component bound by name in the content and a lambda added in code, so both routes can be
 * compared. Input takes effect when a frame runs, so a click needs a press frame followed by a
 * release frame. The tests also cover layout, stacking order, refused clicks, the choice of event
 * system and the error for a bad binding.
 */
#include <gtest/gtest.h>

#include "platform/content/Content.h"
#include "platform/core/Engine.h"
#include "platform/core/Input.h"
#include "platform/core/MethodTable.h"
#include "platform/core/TypeRegistry.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "tests/support/EngineFixture.h"

namespace {

// Counts what the buttons wired to it in content call.
class ClickCounter : public Behaviour {
  public:
    int clicks = 0;
    void Count() { ++clicks; }
};
// Both registrations are what let the scene refer to the counter by text: the first for "type":
// "ClickCounter", the second for "method": "Count".
REGISTER_COMPONENT(ClickCounter);
REGISTER_METHOD(ClickCounter, Count);

// Shows its target in the frame a press comes, as a notice raised by the tap a board takes does.
class ShowOnPress : public Behaviour {
  public:
    // Usually the button, which is inactive at first; that is why this component sits on another
    // object, where its Update still runs.
    Ref<GameObject> target;
    // Early, as the game scene's providers are: before the event system once ran.
    int ExecutionOrder() const override { return -1; }
    void Update() override {
        if (Input::GetMouseButtonDown(0) && target) target->SetActive(true);
    }
};
REGISTER_COMPONENT(ShowOnPress);

// Puts the static screen size back when a test ends. As a fixture member it is constructed before
// SetUp runs, so it saves the size from before the 1080 x 1920 is set.
struct ScreenGuard {
    int width = Screen::width, height = Screen::height;
    ~ScreenGuard() {
        Screen::width = width;
        Screen::height = height;
    }
};

// A 1080 x 1920 canvas (one unit per pixel) with a panel group holding a 200 x 100 button whose centre
// sits at (540, 660), and a counter wired to the button in content.
const char* const kScene = R"({"objects": [
  {"id": 1, "name": "Canvas", "transform": {"type": "RectTransform"},
   "components": [{"type": "Canvas", "referenceResolution": [1080, 1920]}, {"type": "ClickCounter"}],
   "children": [
     {"id": 2, "name": "Panel",
      "transform": {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
      "components": [{"type": "CanvasGroup"}],
      "children": [
        {"id": 3, "name": "Play",
         "transform": {"type": "RectTransform", "sizeDelta": [200, 100], "anchoredPosition": [0, -300]},
         "components": [{"type": "Image"},
                        {"type": "Button", "onClick": {"calls": [{"target": "#1/ClickCounter", "method": "Count"}]}}]}
      ]}
   ]},
  {"id": 9, "name": "EventSystem", "components": [{"type": "EventSystem"}]}
]})";

class UITest : public EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        Screen::width = 1080;
        Screen::height = 1920;
        LoadReport report{"ui.json", {}};
        auto roots = Content::BuildObjects(Json::parse(kScene), report);
        // Stops here if the content did not load, since roots[0] is used next.
        ASSERT_TRUE(report.ok()) << report.errors.front();
        // Taken before the loop below moves the owning pointers away; the object itself stays at
        // the same address.
        canvas = roots[0].get();
        for (auto& r : roots) Engine::Place(std::move(r), nullptr, nullptr);
        counter = canvas->GetComponent<ClickCounter>();
        // Lookup by name comes after placing, when the objects are part of the scene.
        button = GameObject::Find("Play")->GetComponent<Button>();
        group = GameObject::Find("Panel")->GetComponent<CanvasGroup>();
        button->onClick.AddListener([this] { ++codeClicks; });
    }
    // Press and release get a frame each, so the event system sees the press at one position
    // before the release at the other.
    void Tap(Vector2 down, Vector2 up) {
        Input::QueuePointerDown(down);
        Frames(1);
        Input::QueuePointerUp(up);
        Frames(1);
    }
    ScreenGuard screen;
    GameObject* canvas = nullptr;
    ClickCounter* counter = nullptr;
    Button* button = nullptr;
    CanvasGroup* group = nullptr;
    int codeClicks = 0;
};

TEST_F(UITest, LayoutPlacesElementsInScreenPixels) {
    auto* rt = static_cast<RectTransform*>(button->transform());
    Vector3 corners[4];
    rt->GetWorldCorners(corners);
    // The button spans 100 to either side of x = 540 and 50 above and below y = 660. Corner 0 is
    // the lower left, corner 2 the upper right.
    EXPECT_EQ(corners[0], Vector3(440, 610, 0));
    EXPECT_EQ(corners[2], Vector3(640, 710, 0));
    EXPECT_EQ(rt->position(), Vector3(540, 660, 0));

    // Moving through the Transform moves the anchored position with it.
    rt->SetPosition({600, 700, 0});
    // Anchored positions count from the canvas centre (540, 960): 600 - 540 = 60 and 700 - 960 =
    // -260.
    EXPECT_EQ(rt->anchoredPosition(), Vector2(60, -260));

    // A wider screen at the same reference scales the canvas; the anchored position holds.
    Screen::width = 2160;
    Screen::height = 3840;
    // The canvas takes up the new screen size when a frame runs.
    Frames(1);
    EXPECT_EQ(canvas->GetComponent<Canvas>()->scaleFactor(), 2.0f);
    EXPECT_EQ(rt->anchoredPosition(), Vector2(60, -260));
    // The centre is now (1080, 1920) and offsets count double: 1080 + 2 * 60 = 1200 and 1920 - 2 *
    // 260 = 1400.
    EXPECT_EQ(rt->position(), Vector3(1200, 1400, 0));
    auto* panel = static_cast<RectTransform*>(group->transform());
    // The rect is in canvas units around the panel's centre, so it keeps the reference size
    // although the screen has doubled.
    EXPECT_EQ(panel->rect(), (Rect{-540, -960, 1080, 1920}));
}

// Being over the UI and being clicked are separate results. A button that is not interactable
// still takes the press, and so does one whose group is not; with blocksRaycasts off, the press
// passes through. Beside the button nothing is hit, although the panel fills the screen, because
// the panel has no Image.
TEST_F(UITest, PointerClicksTheButtonUnderIt) {
    struct Case {
        const char* what;
        Vector2 down, up;
        bool interactable, groupInteractable, groupBlocks;
        bool clicked, overUI;
    };
    const Case cases[] = {
        {"press and release on it", {540, 660}, {545, 650}, true, true, true, true, true},
        {"at its corner", {441, 611}, {441, 611}, true, true, true, true, true},
        {"beside it", {700, 660}, {700, 660}, true, true, true, false, false},
        {"released elsewhere", {540, 660}, {540, 900}, true, true, true, false, true},
        {"not interactable", {540, 660}, {540, 660}, false, true, true, false, true},
        {"group not interactable", {540, 660}, {540, 660}, true, false, true, false, true},
        {"group lets the pointer through", {540, 660}, {540, 660}, true, true, false, false, false},
    };
    // A running total, because neither counter is reset between cases.
    int expectedClicks = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        button->interactable = c.interactable;
        group->interactable = c.groupInteractable;
        group->blocksRaycasts = c.groupBlocks;
        Input::QueuePointerDown(c.down);
        Frames(1);
        // Asked between press and release, which is why this test does not use Tap. In the
        // "released elsewhere" case the press belongs to the UI even though no click follows.
        EXPECT_EQ(EventSystem::IsPointerOverGameObject(), c.overUI);
        EXPECT_EQ(EventSystem::PressTakenByUI(), c.overUI);
        Input::QueuePointerUp(c.up);
        Frames(1);
        expectedClicks += c.clicked ? 1 : 0;
        EXPECT_EQ(counter->clicks, expectedClicks);
        EXPECT_EQ(codeClicks, expectedClicks);
    }
}

// A button that appears under the finger during the frame of a press did not take that press: releasing
// over it clicks nothing, and the press stays the board's.
TEST_F(UITest, AButtonShownByThePressItselfDoesNotTakeIt) {
    button->gameObject()->SetActive(false);
    canvas->AddComponent<ShowOnPress>()->target = button->gameObject();
    Input::QueuePointerDown({540, 660});
    Frames(1);
    // Makes sure the button really appeared in the press frame; if it had stayed hidden, the
    // checks below would hold for the wrong reason.
    ASSERT_TRUE(button->gameObject()->activeSelf());
    EXPECT_FALSE(EventSystem::PressTakenByUI());
    Input::QueuePointerUp({540, 660});
    Frames(1);
    EXPECT_EQ(codeClicks, 0);

    // The next press on it is the button's.
    Tap({540, 660}, {540, 660});
    // The answer outlasts the release, since Tap has already run that frame too.
    EXPECT_TRUE(EventSystem::PressTakenByUI());
    EXPECT_EQ(codeClicks, 1);
}

// A refusal is reported when the button's own switch is the sole obstacle. If its group is off as
// well, or the button is hidden, the press raises neither a click nor a refusal.
TEST_F(UITest, ASwitchedOffButtonTellsItsOwnerOfAPressOnIt) {
    struct Case {
        const char* what;
        bool interactable, groupInteractable, active;
        bool refused;
    };
    const Case cases[] = {
        {"switched off", false, true, true, true},
        {"taking clicks", true, true, true, false},
        {"turned off by its group", false, false, true, false},
        {"hidden", false, true, false, false},
    };
    int refusals = 0;
    button->onRefusedClick.AddListener([&refusals] { ++refusals; });
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Both counts start afresh for each case, so a refused case reads 1 after the tap and 2
        // after the press by name.
        refusals = 0;
        codeClicks = 0;
        button->interactable = c.interactable;
        group->interactable = c.groupInteractable;
        button->gameObject()->SetActive(c.active);
        Tap({540, 660}, {540, 660});
        EXPECT_EQ(refusals, c.refused ? 1 : 0);
        // Checked before Button::Press, which would add a click of its own when the button accepts
        // it.
        EXPECT_EQ(codeClicks, c.interactable && c.groupInteractable && c.active ? 1 : 0);
        // A press by name is refused the same way.
        EXPECT_EQ(Button::Press("Play"), c.interactable && c.groupInteractable && c.active);
        EXPECT_EQ(refusals, c.refused ? 2 : 0);
    }
}

TEST_F(UITest, ElementsOnTopTakeThePointerFirst) {
    // A full-screen cover drawn after the panel swallows the press.
    const char* cover = R"({"objects": [{"id": 1, "name": "Cover",
        "transform": {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
        "components": [{"type": "Image", "color": [0, 0, 0, 0]}]}]})";
    LoadReport report{"cover.json", {}};
    auto roots = Content::BuildObjects(Json::parse(cover), report);
    // Placed under the canvas after the panel, so it is drawn later and is hit first. Its colour
    // has zero alpha, yet it still takes the pointer: visibility does not decide a hit.
    GameObject* coverObject = Engine::Place(std::move(roots[0]), canvas->transform(), nullptr);
    Tap({540, 660}, {540, 660});
    EXPECT_EQ(counter->clicks, 0);
    EXPECT_EQ(EventSystem::Raycast({540, 660}), coverObject);

    // Without raycastTarget the cover drops out of hit testing altogether, so the list below holds
    // the button alone and not the cover behind or before it.
    coverObject->GetComponent<Image>()->raycastTarget = false;
    Tap({540, 660}, {540, 660});
    EXPECT_EQ(counter->clicks, 1);
    EXPECT_EQ(EventSystem::RaycastAll({540, 660}), (std::vector<GameObject*>{button->gameObject()}));
}

// The first enabled event system in scene order routes the pointer; another takes over when it goes.
TEST_F(UITest, OneEventSystemRoutesThePointerAndAnotherTakesOver) {
    EventSystem* first = GameObject::Find("EventSystem")->GetComponent<EventSystem>();
    ASSERT_EQ(EventSystem::current(), first);
    EventSystem* second = Make("SecondEventSystem")->AddComponent<EventSystem>();
    EXPECT_EQ(EventSystem::current(), first);
    // Both event systems are enabled here; if each routed the tap, the counter would read 2.
    Tap({540, 660}, {540, 660});
    EXPECT_EQ(counter->clicks, 1) << "a click fires once";

    first->SetEnabled(false);
    // The change shows at once, without running a frame.
    EXPECT_EQ(EventSystem::current(), second);
    Tap({540, 660}, {540, 660});
    EXPECT_EQ(counter->clicks, 2);
    // Deactivating the object counts like disabling the component. With neither system available,
    // current() is null, so callers have to allow for that.
    second->gameObject()->SetActive(false);
    EXPECT_EQ(EventSystem::current(), nullptr);
    first->SetEnabled(true);
    EXPECT_EQ(EventSystem::current(), first);
}

TEST_F(UITest, PressByNameAndRemovingCodeListeners) {
    // Pressing by name needs no pointer and no frame: both listeners have run by the time the call
    // returns.
    EXPECT_TRUE(Button::Press("Play"));
    EXPECT_EQ(counter->clicks, 1);
    EXPECT_EQ(codeClicks, 1);

    button->onClick.RemoveAllListeners();
    EXPECT_TRUE(Button::Press("Play"));
    EXPECT_EQ(counter->clicks, 2);  // the content listener stays
    EXPECT_EQ(codeClicks, 1);

    button->interactable = false;
    EXPECT_FALSE(Button::Press("Play"));
    // A name that matches no object gives false, the same answer as a button that refuses.
    EXPECT_FALSE(Button::Press("Nothing"));
}

TEST_F(UITest, ContentNamingAMethodTheTargetLacksIsALoadError) {
    const char* bad = R"({"objects": [{"id": 1, "name": "B", "components": [{"type": "ClickCounter"},
        {"type": "Button", "onClick": {"calls": [{"target": "#1/ClickCounter", "method": "Reload"}]}}]}]})";
    LoadReport report{"bad.json", {}};
    // The counter is a valid component, but the one bad binding leaves no objects at all from this
    // content.
    EXPECT_TRUE(Content::BuildObjects(Json::parse(bad), report).empty());
    // The message gives the report's name, then the path to the offending value. The button is
    // components/1 because the counter comes first, and the path ends at "method" because the
    // target itself was found.
    EXPECT_EQ(report.errors, (std::vector<std::string>{
                                 "bad.json: /objects/0/components/1/onClick/calls/0/method: \"ClickCounter\" "
                                 "offers no method \"Reload\""}));
}

}  // namespace
