// A question put to the player before a step that cannot be taken back (a restart, a skip). While it is
// open the level is paused, so the board under it takes no taps. Its close buttons keep playing; its
// confirm button closes it and, through its own click calls, takes the step (a reload, a skip).
#pragma once

#include "platform/ui/Button.h"
#include "screens/Popup.h"

class ConfirmationPopup : public Popup {
  public:
    // Does the step; the question closes when it is clicked.
    Ref<Button> confirmButton;

    // Close buttons and the confirm button close the question. Wired as the question first opens, not
    // at its first frame, so an answer in the frame it opened is heard.
    void Awake() override;
    void Start() override {}
    // A question still open when the level ends under it (its last match cleared) goes away unanswered.
    void Update() override;

    // Puts the question up; the button that asks wires its click here.
    void Show();
    // The question's object on, the level paused.
    void Open(bool forcePause) override;
    // The question's object off; play goes on if the question paused it.
    void Close() override;
    bool Shown() const;

    void Fields(FieldVisitor& v) override;
};
