// The probe a page drives the game through: band tap points that real taps agree with (the band taken, or
// the refusal of a covered one), a button's rectangle in a flipped view, and the queries it offers.
#include <gtest/gtest.h>

#include <map>
#include <memory>

#include "game/GameProbe.h"
#include "game/Harness.h"
#include "platform/content/Content.h"
#include "platform/core/Input.h"
#include "platform/services/MemorySettingsStore.h"
#include "platform/services/SettingsStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "tests/support/EngineFixture.h"

namespace {

// A view of twice the screen's size with y down, as a page's CSS pixels would be.
constexpr float ViewHeight = 4000.0f;
// With the height of 4000, the screen point (440, 710) becomes (880, 2580). The y axis turns over,
// so the upper edge of a box has the smaller view y.
Vector2 FlippedView(Vector2 p) {
    return {2.0f * p.x, ViewHeight - 2.0f * p.y};
}
// Undoes FlippedView: (880, 2580) goes back to (440, 710). The two have to change together, or
// taps made from probe points land somewhere else on the screen.
Vector2 ScreenOf(const Json& point) {
    return {point["x"].get<float>() / 2.0f, (ViewHeight - point["y"].get<float>()) / 2.0f};
}

class GameProbeTest : public EngineTest {
  protected:
    // Each test gets a new in-memory store, so settings written by one test are not seen by the
    // next.
    void SetUp() override {
        EngineTest::SetUp();
        PlayerPrefs::Install(std::make_unique<MemorySettingsStore>());
    }
    // The harness is a temporary and is gone when this returns; the board it put up stays in the
    // engine, where the probe reads it.
    void NewBoard() { Harness().Execute("board Levels/Level12"); }
    // Keyed by name, so two snapshots compare equal whatever order the bands are listed in.
    static std::map<std::string, bool> OnBoard(const Json& bands) {
        std::map<std::string, bool> on;
        for (const Json& band : bands) on[band["name"]] = band["onBoard"];
        return on;
    }
};

// Every band's point is tapped once on a freshly loaded board. The band a tap takes may differ
// from the band the point belongs to, so the outcome is judged by the name in `tapTakes`.
TEST_F(GameProbeTest, ATapAtABandsPointTakesTheBandTheProbeNames) {
    NewBoard();
    const Json first = GameProbe::BandScreenPoints(FlippedView);
    ASSERT_FALSE(first.empty());
    int taken = 0, refused = 0;
    for (const Json& band : first) {
        SCOPED_TRACE(band.dump());
        ASSERT_TRUE(band["tapTakes"].is_string());
        // Reloaded for each band because an earlier tap may have taken one away. The point still
        // comes from `first`, so the test relies on the level loading with its bands in the same
        // places each time.
        NewBoard();
        const Json before = GameProbe::BandScreenPoints(FlippedView);
        const std::string target = band["tapTakes"];
        // Must be read before the tap, as it decides which outcome to expect. It stays false when
        // no band carries the target's name.
        bool targetPlayable = false;
        for (const Json& b : before)
            if (b["name"] == target) targetPlayable = b["playable"];
        // The tap is made in screen pixels, so the view point is converted back first.
        HeadlessBackend::Tap(ScreenOf(band));
        const Json after = GameProbe::BandScreenPoints(FlippedView);
        // The whole board is compared, not just the target: with A and B on the board and A
        // playable, only A may turn false. A refused tap must leave the map as it was.
        std::map<std::string, bool> expected = OnBoard(before);
        if (targetPlayable) expected[target] = false;
        EXPECT_EQ(OnBoard(after), expected);
        for (const Json& b : after) {
            // A refusal changes nothing in the map above, so the band's animation is what shows
            // that the tap reached it.
            if (b["name"] == target && !targetPlayable) {
                EXPECT_EQ(b["anim"], "Wrong");
            }
        }
        (targetPlayable ? taken : refused)++;
    }
    // Level 12 has both kinds, so both paths ran.
    EXPECT_GT(taken, 0);
    EXPECT_GT(refused, 0);
    EXPECT_EQ(log->CountLevel(LogLevel::Error), 0);
}

// The answer is an empty array, not null, so a caller can loop over it without a special case.
TEST_F(GameProbeTest, WithoutABoardThereAreNoBands) {
    EXPECT_EQ(GameProbe::BandScreenPoints(FlippedView), Json::array());
}

// The 200 by 100 box sits 300 below the canvas centre (540, 960), so its own centre is (540, 660).
// In the view it spans x 880 to 1280 and y 2580 to 2780.
TEST_F(GameProbeTest, AButtonsOrALabelsRectangleIsTheBoxOfItsCornersInTheView) {
    // Matches the canvas's reference resolution, so one canvas unit is one pixel and the expected
    // numbers need no scaling.
    Screen::width = 1080;
    Screen::height = 1920;
    const char* const scene = R"({"objects": [
      {"id": 1, "name": "Canvas", "transform": {"type": "RectTransform"},
       "components": [{"type": "Canvas", "referenceResolution": [1080, 1920]}],
       "children": [
         {"id": 2, "name": "Play",
          "transform": {"type": "RectTransform", "sizeDelta": [200, 100], "anchoredPosition": [0, -300]},
          "components": [{"type": "Image"}, {"type": "Button"}]},
         {"id": 3, "name": "Label", "transform": {"type": "RectTransform"}, "components": [{"type": "Image"}]},
         {"id": 4, "name": "Count",
          "transform": {"type": "RectTransform", "sizeDelta": [200, 100], "anchoredPosition": [0, -300]},
          "components": [{"type": "Text", "text": "1,250"}]}
       ]}]})";
    LoadReport report{"probe.json", {}};
    auto roots = Content::BuildObjects(Json::parse(scene), report);
    // The message is built only when the check fails, so `front()` is not called on an empty list.
    ASSERT_TRUE(report.ok()) << report.errors.front();
    for (auto& r : roots) Engine::Place(std::move(r), nullptr, nullptr);
    Frames(1);

    // Screen corners (440, 610) and (640, 710).
    EXPECT_EQ(GameProbe::ButtonScreenRect("Play", FlippedView), (Json{{"name", "Play"},
                                                                      {"x", 880.0},
                                                                      {"y", ViewHeight - 1420.0},
                                                                      {"width", 400.0},
                                                                      {"height", 200.0},
                                                                      {"interactable", true}}));
    // A disabled button still has a rectangle; only its flag changes.
    GameObject::Find("Play")->GetComponent<Button>()->interactable = false;
    EXPECT_EQ(GameProbe::ButtonScreenRect("Play", FlippedView)["interactable"], false);
    // An object without a Button gives the same null as a name that is not in the scene.
    EXPECT_TRUE(GameProbe::ButtonScreenRect("Label", FlippedView).is_null());
    EXPECT_TRUE(GameProbe::ButtonScreenRect("Missing", FlippedView).is_null());

    EXPECT_EQ(GameProbe::LabelOnScreen("Count", FlippedView), (Json{{"name", "Count"},
                                                                    {"text", "1,250"},
                                                                    {"x", 880.0},
                                                                    {"y", ViewHeight - 1420.0},
                                                                    {"width", 400.0},
                                                                    {"height", 200.0}}));
    EXPECT_TRUE(GameProbe::LabelOnScreen("Play", FlippedView).is_null());

    // Any UI object while it is active, whatever it carries.
    EXPECT_EQ(GameProbe::ObjectOnScreen("Play", FlippedView), (Json{{"name", "Play"},
                                                                    {"x", 880.0},
                                                                    {"y", ViewHeight - 1420.0},
                                                                    {"width", 400.0},
                                                                    {"height", 200.0}}));
    // Comes after the check above because the same object must first be seen to give a box.
    GameObject::Find("Play")->SetActive(false);
    EXPECT_TRUE(GameProbe::ObjectOnScreen("Play", FlippedView).is_null());
    EXPECT_TRUE(GameProbe::ObjectOnScreen("Missing", FlippedView).is_null());
}

TEST_F(GameProbeTest, InstallOffersTheQueriesByTheirPageNames) {
    std::map<std::string, GameProbe::Query> queries;
    // Stands in for the page by keeping each query under its name. A name offered twice would
    // overwrite the first and lower the count.
    GameProbe::Install([&](const std::string& name, GameProbe::Query q) { queries[name] = std::move(q); },
                       FlippedView);
    // Asserted first because `at` throws for a name that is absent; the six are the ones called
    // below.
    ASSERT_EQ(queries.size(), 6u);
    // Also loads the board that the state and band queries after it describe.
    EXPECT_EQ(queries.at("run")(Json::array({"board Levels/Level12"})), true);
    const Json state = queries.at("state")(Json::array());
    EXPECT_EQ(state["gameState"], "Play");
    EXPECT_EQ(queries.at("bandScreenPoints")(Json::array()).size(), state["bands"].size());
    EXPECT_TRUE(queries.at("buttonScreenRect")(Json::array({"Nothing"})).is_null());
    EXPECT_TRUE(queries.at("labelOnScreen")(Json::array({"Nothing"})).is_null());
    EXPECT_TRUE(queries.at("objectOnScreen")(Json::array({"Nothing"})).is_null());
    // Lines that cannot be carried out and arguments of the wrong kind throw, for the page to see.
    EXPECT_THROW(queries.at("run")(Json::array({"fly away"})), HarnessError);
    // A number in place of the line fails as a bad argument, before it could count as an unknown
    // command.
    EXPECT_THROW(queries.at("run")(Json::array({7})), std::invalid_argument);
    EXPECT_THROW(queries.at("buttonScreenRect")(Json::array()), std::invalid_argument);
}

}  // namespace
