// The answer of a button pressed while it cannot act (locked, spent, too dear): the button shakes, the
// refusal sound and the failure pulse play, and a note beside the button says why for a moment. With
// reduced motion the button keeps still and the note still shows; the sound and the pulse follow their
// own switches. The scene's one RefusalNotice holds the note and runs the shake; without one the press
// only sounds and pulses.
//
//   RefusalNotice::Refuse(lockedButton, "Unlocks at level 3");
#pragma once

#include <string>

#include "kit/SceneSingleton.h"
#include "platform/core/Math.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

class RefusalNotice : public Vek::SceneSingleton<RefusalNotice> {
  public:
    // Shared reasons, so that every button says them alike.
    static constexpr const char* NotEnoughCoins = "Not enough coins";

    // The note: a panel placed over or under the refused button, and its label.
    Ref<RectTransform> note;
    Ref<Text> label;
    // Seconds the note shows, and the shake's length.
    float noteSeconds = 1.8f;
    float shakeSeconds = 0.4f;
    // How far the button swings each way, in its parent's units.
    float shakeDistance = 14.0f;
    // Room between the button and the note, in screen pixels.
    float gap = 12.0f;

    // Answers a refused press of the button on that component's object; an empty reason shows no note
    // (for a button that tells why on its own). Only a UI element shakes and has the note put by it.
    static void Refuse(const Component* pressed, const std::string& why);
    // What the note says while it shows, else "".
    static std::string Shown();

    // Hides the note.
    void Start() override;
    // Runs the shake and the note's time, in real time (a paused game still answers).
    void Update() override;
    // Puts a shaking button back where it stood.
    void OnDestroy() override;

    void Fields(FieldVisitor& v) override;

  private:
    void Answer(RectTransform* pressed, const std::string& why);
    void ShowNote(RectTransform* pressed, const std::string& why);
    void StopShake();

    Ref<RectTransform> shaking_;
    Vector2 home_;
    float shakeLeft_ = 0.0f;
    float noteLeft_ = 0.0f;
};
