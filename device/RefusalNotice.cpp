/*
 * Answers a refused press with a sound, a haptic pulse, a sideways shake that dies away and a
 * timed note. Refuse fires the first two whether or not a notice exists, then hands the pressed
 * rect to Answer, which starts the countdowns shakeLeft_ and noteLeft_. Update runs both down in
 * unscaled time. While a shake runs, home_ holds the rest position that every offset is added to,
 * so StopShake has to run before another position is recorded.
 */
#include "device/RefusalNotice.h"

#include <algorithm>
#include <cmath>

#include "device/HapticManager.h"
#include "device/MotionSettings.h"
#include "device/SoundManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Input.h"
#include "platform/core/Reflection.h"
#include "platform/core/Time.h"
#include "platform/core/TypeRegistry.h"

REGISTER_COMPONENT(RefusalNotice);

namespace {
// Swings of the shake over its length; it dies away towards the end.
constexpr float ShakeSwings = 3.0f;
constexpr float Pi = 3.14159265f;
}  // namespace

void RefusalNotice::Refuse(const Component* pressed, const std::string& why) {
    SoundManager::Play(GameSound::Refusal);
    HapticManager::Failure();
    RefusalNotice* notice = Instance.TryGet();
    // A component without a RectTransform gives null here; its reason still shows, but nothing
    // shakes and the note stays where it last was.
    auto* rect = pressed ? dynamic_cast<RectTransform*>(pressed->transform()) : nullptr;
    if (notice) notice->Answer(rect, why);
}

std::string RefusalNotice::Shown() {
    const RefusalNotice* notice = Instance.TryGet();
    if (!notice || !notice->note || !notice->note->gameObject()->activeSelf() || !notice->label) return "";
    return notice->label->text;
}

void RefusalNotice::Start() {
    if (note) note->gameObject()->SetActive(false);
}

void RefusalNotice::Answer(RectTransform* pressed, const std::string& why) {
    // A second refusal while the first still shakes starts over from where the first button stood.
    StopShake();
    if (pressed && !MotionSettings::Reduced()) {
        shaking_ = pressed;
        // Read only after StopShake has put the button back; otherwise a quick second press would
        // record a displaced position as home.
        home_ = pressed->anchoredPosition();
        shakeLeft_ = shakeSeconds;
    }
    // With an empty reason, a note already on screen keeps its text and its remaining time.
    if (!why.empty()) ShowNote(pressed, why);
}

void RefusalNotice::ShowNote(RectTransform* pressed, const std::string& why) {
    if (!note) return;
    if (label) label->text = why;
    note->gameObject()->SetActive(true);
    noteLeft_ = noteSeconds;
    if (!pressed) return;
    // Corners 0 and 2 serve as the lower left and upper right of each rectangle.
    Vector3 button[4], own[4];
    pressed->GetWorldCorners(button);
    note->GetWorldCorners(own);
    const float width = own[2].x - own[0].x;
    const float height = own[2].y - own[0].y;
    // Above the button, or under it when the top of the screen is too near; kept on the screen sideways.
    const float screenWidth = static_cast<float>(Screen::width);
    float x = (button[0].x + button[2].x) * 0.5f;
    // The inner max keeps the upper bound from dropping below the lower one, which std::clamp
    // requires, when the note is wider than the screen. With a width of 200 on a 1080 screen, x
    // stays within 100..980.
    x = std::clamp(x, width * 0.5f, std::max(width * 0.5f, screenWidth - width * 0.5f));
    float y = button[2].y + gap + height * 0.5f;
    // With a button top at 1850, gap 12, height 80 and a 1920 screen, the note's top would reach
    // 1942, so it goes under the button instead.
    if (y + height * 0.5f > static_cast<float>(Screen::height)) y = button[0].y - gap - height * 0.5f;
    const Vector3 centre{(own[0].x + own[2].x) * 0.5f, (own[0].y + own[2].y) * 0.5f, 0.0f};
    // Moves by the difference between the centres, so the result doesn't depend on where the
    // note's pivot lies.
    note->SetPosition(note->position() + Vector3{x - centre.x, y - centre.y, 0.0f});
}

void RefusalNotice::Update() {
    const float step = Time::unscaledDeltaTime;
    if (shakeLeft_ > 0.0f) {
        shakeLeft_ -= step;
        RectTransform* rect = shaking_.TryGet();
        // Both the end of the time and a vanished button go through StopShake, which restores the
        // exact position and drops the reference.
        if (!rect || shakeLeft_ <= 0.0f) {
            StopShake();
        } else {
            const float done = 1.0f - shakeLeft_ / shakeSeconds;
            // done runs from 0 to 1. The first peak comes at done = 1/12, where the sine is 1 and
            // the offset is 11/12 of shakeDistance, about 12.8 for 14.
            const float swing = std::sin(done * ShakeSwings * 2.0f * Pi) * (1.0f - done) * shakeDistance;
            rect->SetAnchoredPosition(home_ + Vector2{swing, 0.0f});
        }
    }
    if (noteLeft_ > 0.0f) {
        noteLeft_ -= step;
        if (noteLeft_ <= 0.0f && note) note->gameObject()->SetActive(false);
    }
}

void RefusalNotice::StopShake() {
    if (RectTransform* rect = shaking_.TryGet()) rect->SetAnchoredPosition(home_);
    // Once cleared, a later StopShake cannot drag the button back to an outdated home_.
    shaking_.Reset();
    shakeLeft_ = 0.0f;
}

void RefusalNotice::OnDestroy() {
    StopShake();
}

void RefusalNotice::Fields(FieldVisitor& v) {
    SceneSingleton::Fields(v);
    v("note", note);
    v("label", label);
    v("noteSeconds", noteSeconds);
    v("shakeSeconds", shakeSeconds);
    v("shakeDistance", shakeDistance);
    v("gap", gap);
}
