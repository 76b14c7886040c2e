// The answer of a refused button press: the shake, the refusal sound and pulse, and the note that says
// why, under the motion and sound switches, and where the note goes on the screen.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "device/HapticManager.h"
#include "device/MotionSettings.h"
#include "device/RefusalNotice.h"
#include "device/SoundManager.h"
#include "platform/audio/AudioService.h"
#include "platform/content/Content.h"
#include "platform/core/Engine.h"
#include "platform/core/Input.h"
#include "platform/services/HapticsService.h"
#include "platform/services/MemorySettingsStore.h"
#include "platform/services/SettingsStore.h"
#include "tests/support/EngineFixture.h"

namespace {

// A 1080 x 1920 canvas (one unit per pixel) with three 200 x 100 buttons: one in the middle (centre at
// 540, 660), one at the top edge and one at the left edge; the notice with its note; a sound manager
// whose refusal player plays "Sounds/Refusal".
const char* const kScene = R"({"objects": [
  {"id": 1, "name": "Canvas", "transform": {"type": "RectTransform"},
   "components": [{"type": "Canvas", "referenceResolution": [1080, 1920]}],
   "children": [
     {"id": 2, "name": "Middle", "transform": {"type": "RectTransform", "sizeDelta": [200, 100],
      "anchoredPosition": [0, -300]}, "components": [{"type": "Image"}, {"type": "Button"}]},
     {"id": 3, "name": "AtTop", "transform": {"type": "RectTransform", "sizeDelta": [200, 100],
      "anchoredPosition": [0, 900]}, "components": [{"type": "Image"}, {"type": "Button"}]},
     {"id": 4, "name": "AtLeft", "transform": {"type": "RectTransform", "sizeDelta": [200, 100],
      "anchoredPosition": [-440, 0]}, "components": [{"type": "Image"}, {"type": "Button"}]},
     {"id": 5, "name": "Notice", "transform": {"type": "RectTransform"},
      "components": [{"type": "RefusalNotice", "note": "#6/RectTransform", "label": "#7/Text"}],
      "children": [
        {"id": 6, "name": "Note", "transform": {"type": "RectTransform", "sizeDelta": [560, 110]},
         "components": [{"type": "Image", "raycastTarget": false}],
         "children": [{"id": 7, "name": "NoteLabel", "transform": {"type": "RectTransform"},
                       "components": [{"type": "Text", "raycastTarget": false}]}]}
      ]}
   ]},
  {"id": 8, "name": "Sounds", "components": [{"type": "SoundManager", "refusal": "#9/AudioSource"}],
   "children": [{"id": 9, "name": "Refusal", "components": [{"type": "AudioSource", "clip": "Sounds/Refusal", "playOnAwake": false}]}]}
]})";

// Takes the static Screen size when it is built and writes it back when it is destroyed, so a test
// that sets its own size leaves none of it behind, even when it ends early on a failed assertion.
struct ScreenGuard {
    int width = Screen::width, height = Screen::height;
    ~ScreenGuard() {
        Screen::width = width;
        Screen::height = height;
    }
};

// Builds the scene from JSON with a Screen of the same size as the canvas reference, so that
// corner positions can be compared with pixel limits directly. Sound and haptics go to recorders,
// which the tests read instead of playing anything.
class RefusalNoticeTest : public EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        Screen::width = 1080;
        Screen::height = 1920;
        PlayerPrefs::Install(std::make_unique<MemorySettingsStore>());
        auto audioRecorder = std::make_unique<RecordingAudio>();
        // The raw pointer has to be taken before the move: the service owns the recorder from then
        // on, and the test only looks into it. The haptics recorder below is handled the same way.
        audio = audioRecorder.get();
        AudioService::Install(std::move(audioRecorder));
        auto hapticRecorder = std::make_unique<RecordingHaptics>();
        haptics = hapticRecorder.get();
        HapticsService::Install(std::move(hapticRecorder));
        // Pulses have a switch of their own, apart from motion and sound. Without it on, the pulse
        // counts below could not be expected to reach 1.
        HapticManager::haptic = true;
        LoadReport report{"refusal.json", {}};
        auto roots = Content::BuildObjects(Json::parse(kScene), report);
        // A reference or field the loader rejects ends the setup here with its first error. The
        // message is only built on failure, so front() is not called on an empty list.
        ASSERT_TRUE(report.ok()) << report.errors.front();
        for (auto& r : roots) Engine::Place(std::move(r), nullptr, nullptr);
        Frames(1);
    }
    void TearDown() override {
        EngineTest::TearDown();
        // This drops the recorder, so the audio pointer must not be read after this line.
        AudioService::Install(nullptr);
        HapticManager::haptic = false;
        // The last case of the switches test leaves sound off. The flag is static, so it would
        // carry over into later tests.
        SoundManager::sound = true;
    }
    // Neither the lookup nor the cast is checked: the name must be one from the scene, and that
    // object must have a RectTransform.
    static RectTransform* Rect(const std::string& name) {
        return static_cast<RectTransform*>(GameObject::Find(name)->transform());
    }
    static Button* ButtonNamed(const std::string& name) {
        return GameObject::Find(name)->GetComponent<Button>();
    }
    // Screen box of an element: bottom left and top right corners.
    static std::pair<Vector2, Vector2> Box(RectTransform* rect) {
        Vector3 c[4];
        rect->GetWorldCorners(c);
        return {{c[0].x, c[0].y}, {c[2].x, c[2].y}};
    }
    // Counts the plays of one clip since the list was last cleared, so other sounds do not disturb
    // the count.
    int Clips(const std::string& clip) const {
        int n = 0;
        for (const RecordingAudio::Played& p : audio->played) n += p.clip == clip ? 1 : 0;
        return n;
    }
    int Pulses() const {
        int n = 0;
        // An entry counts only if it is a preset and that preset is Failure; the comparison adds 1
        // or 0.
        for (const auto& p : haptics->played)
            n += p.kind == RecordingHaptics::Kind::Preset && p.preset == HapticPreset::Failure;
        return n;
    }

    // Being a member, it reads the size before SetUp changes it and restores it after TearDown has
    // run.
    ScreenGuard screen;
    RecordingAudio* audio = nullptr;
    RecordingHaptics* haptics = nullptr;
};

// All four cases run on one scene, one after the other. Each therefore has to end with the button
// at home and the note gone, or the next would start from a wrong state.
TEST_F(RefusalNoticeTest, ShakesSoundsAndSaysWhyUnderTheSwitches) {
    struct Case {
        const char* what;
        bool reducedMotion, sound;
    };
    const Case cases[] = {
        {"everything on", false, true},
        {"reduced motion", true, true},
        {"sound off", false, false},
        {"both off", true, false},
    };
    RectTransform* middle = Rect("Middle");
    const Vector2 home = middle->anchoredPosition();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Emptied for each case, so that the expected counts are those of a single refusal.
        audio->played.clear();
        haptics->played.clear();
        MotionSettings::SetReduced(c.reducedMotion);
        SoundManager::sound = c.sound;
        RefusalNotice::Refuse(ButtonNamed("Middle"), "Come back tomorrow");
        // No frame has run since the call: note, sound and pulse are all expected to come from
        // Refuse itself.
        EXPECT_EQ(RefusalNotice::Shown(), "Come back tomorrow");
        EXPECT_EQ(Clips("Sounds/Refusal"), c.sound ? 1 : 0);
        // One pulse in every case, because neither the motion nor the sound switch governs it.
        EXPECT_EQ(Pulses(), 1);
        // The button swings sideways only, and only with full motion.
        float furthest = 0;
        // The largest distance over twenty frames is kept, since a single reading could catch the
        // swing just as it passes through home.
        for (int frame = 0; frame < 20; ++frame) {
            Frames(1);
            EXPECT_EQ(middle->anchoredPosition().y, home.y);
            furthest = std::max(furthest, std::fabs(middle->anchoredPosition().x - home.x));
        }
        if (c.reducedMotion)
            EXPECT_EQ(furthest, 0.0f);
        else
            EXPECT_GT(furthest, 5.0f);
        // Then it stands where it stood, while the note still shows for a moment; then the note goes.
        Seconds(0.5);
        // Half a second after the sampled frames the button must be back exactly, not just nearly;
        // any rest would add up over repeated refusals. The note is still up here and is gone 1.5
        // seconds later.
        EXPECT_EQ(middle->anchoredPosition(), home);
        EXPECT_EQ(RefusalNotice::Shown(), "Come back tomorrow");
        Seconds(1.5);
        EXPECT_EQ(RefusalNotice::Shown(), "");
    }
}

TEST_F(RefusalNoticeTest, TheNoteSitsByTheButtonOnTheScreen) {
    // Without the shake the button stays still, so its box and the note's can be compared as soon
    // as they are read.
    MotionSettings::SetReduced(true);
    ASSERT_TRUE(RefusalNotice::Instance);
    // One note serves all the buttons, so this pointer stays good through the loop while each
    // refusal moves the note.
    RectTransform* note = RefusalNotice::Instance->note.Get();
    struct Case {
        const char* button;
        bool above;
    };
    // Middle spans 610 to 710 in height and has ample room above. AtTop is centred at 1860 and
    // ends at 1910, which leaves 10 units for a note 110 high, so the note must go below 1810.
    // AtLeft is centred at x = 100, where a centred note 560 wide would run from -180 to 380, so
    // it has to be pushed right.
    for (const Case& c : {Case{"Middle", true}, Case{"AtTop", false}, Case{"AtLeft", true}}) {
        SCOPED_TRACE(c.button);
        RefusalNotice::Refuse(ButtonNamed(c.button), "Not enough coins");
        // Read straight after the call, with no frame in between: the note must already be in
        // place when Refuse returns.
        const auto [noteMin, noteMax] = Box(note);
        const auto [buttonMin, buttonMax] = Box(Rect(c.button));
        if (c.above)
            EXPECT_GT(noteMin.y, buttonMax.y);
        else
            EXPECT_LT(noteMax.y, buttonMin.y);
        EXPECT_GE(noteMin.x, 0.0f);
        EXPECT_LE(noteMax.x, 1080.0f);
        EXPECT_GE(noteMin.y, 0.0f);
        EXPECT_LE(noteMax.y, 1920.0f);
        // Centred on the button unless the screen's edge is nearer.
        if (std::string(c.button) != "AtLeft") {
            // Equal midpoints mean the note is centred on the button. AtLeft is left out because
            // the screen edge shifts its note.
            EXPECT_FLOAT_EQ((noteMin.x + noteMax.x) * 0.5f, (buttonMin.x + buttonMax.x) * 0.5f);
        }
        EXPECT_EQ(RefusalNotice::Shown(), "Not enough coins");
    }
}

TEST_F(RefusalNoticeTest, ANewRefusalPutsTheShakingButtonBackAndAnEmptyReasonShowsNoNote) {
    // Full motion is needed here, or there would be no displaced button to put back.
    MotionSettings::SetReduced(false);
    RectTransform* middle = Rect("Middle");
    const Vector2 home = middle->anchoredPosition();
    RefusalNotice::Refuse(ButtonNamed("Middle"), "Nothing to undo");
    Frames(5);
    // Shows that the button really is away from home at this moment; otherwise the check after the
    // second refusal would pass without proving anything.
    ASSERT_NE(middle->anchoredPosition(), home);
    RefusalNotice::Refuse(ButtonNamed("AtLeft"), "");
    // The first button must be home as soon as another is refused, before any frame runs. If it
    // were left in mid-swing, that offset could become its resting place.
    EXPECT_EQ(middle->anchoredPosition(), home);
    // The note of the first refusal stays until its time is out; the second told nothing of its own.
    EXPECT_EQ(RefusalNotice::Shown(), "Nothing to undo");
    Seconds(2);
    EXPECT_EQ(RefusalNotice::Shown(), "");
    // The refusal with the empty reason still makes its sound; only the note is left out.
    EXPECT_EQ(Clips("Sounds/Refusal"), 2);
}

}  // namespace
