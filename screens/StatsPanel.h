// The player's record on a panel of its own, opened from the level screen's stats button and closed by
// its own button; it shows the record as it is when opened.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

class StatsPanel : public Behaviour {
  public:
    // The panel (hidden until opened), the text the record is written into, and the two buttons.
    Ref<GameObject> panel;
    Ref<Text> body;
    Ref<Button> openButton;
    Ref<Button> closeButton;

    // Hides the panel and listens to both buttons.
    void Start() override;
    void Open();
    void Close();

    void Fields(FieldVisitor& v) override;
};
