// A UI button: fires onClick when pressed and released over it (EventSystem), or when Click() is called.
// It takes the pointer through the graphics on its object and below it (usually its Image); a button
// without any graphic of its own takes it over its own RectTransform.
#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/UIEvent.h"

class Button : public Behaviour {
  public:
    // Takes clicks; a CanvasGroup above it that is not interactable turns this off too.
    bool interactable = true;
    // The graphic the button's look is shown on (tinted when not interactable by the renderer).
    Ref<Graphic> targetGraphic;
    UIEvent onClick;
    // Fired instead of onClick when the button is shown but switched off (interactable false), so that
    // its owner can tell the player why; not while a CanvasGroup turns it off.
    UIEvent onRefusedClick;

    // Active, enabled, interactable and not turned off by a CanvasGroup.
    bool IsInteractable() const;
    // Fires onClick when the button takes clicks; returns whether it fired. A shown button that is
    // switched off fires onRefusedClick instead.
    bool Click();
    // Clicks the button on the first active object of that name in the loaded scenes (tests and the QA
    // harness press buttons by name). False when there is none, or it does not take clicks.
    static bool Press(const std::string& objectName);

    void Fields(FieldVisitor& v) override;
};
