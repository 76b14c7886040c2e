// Routes the primary pointer to the UI, once per frame in its Update.
//
// A press goes to the topmost UI element under the pointer: screen-space canvases from the highest
// sortingOrder down, and within a canvas the element drawn last (later in the hierarchy) first. Elements
// that take the pointer are enabled graphics with raycastTarget on objects whose CanvasGroups block
// raycasts, and buttons without a graphic of their own. The press belongs to the nearest Button on that
// element or above it; releasing over the same button clicks it, if it takes clicks then.
//
// The board reads the pointer on its own; it asks IsPointerOverGameObject() to leave presses on the UI
// alone.
//
// A press goes to the UI as it stood when the finger came down: the event system runs before every other
// component, so a button that the press itself brings up (the retry of a panel that a losing tap opens)
// never takes that press, nor its release.
#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/ui/Button.h"

class EventSystem : public Behaviour {
  public:
    // Before any game component, the save manager's early start included.
    static constexpr int FirstOrder = -1000;

    // The first enabled event system on an active object of the loaded scenes, or null.
    static EventSystem* current();

    // UI elements that take the pointer at a screen point, topmost first.
    static std::vector<GameObject*> RaycastAll(Vector2 screen);
    // The topmost UI element at a screen point, or null.
    static GameObject* Raycast(Vector2 screen);
    // The button that a press at a screen point would go to, or null (also when a non-button element lies
    // on top).
    static Button* ButtonAt(Vector2 screen);
    // True when the UI takes the pointer at its current position.
    static bool IsPointerOverGameObject();

    // The button pressed and not yet released, or null.
    Button* pressedButton() const { return pressed_.TryGet(); }

    int ExecutionOrder() const override { return FirstOrder; }
    void Update() override;
    void OnEnable() override;
    void OnDisable() override;

  private:
    Ref<Button> pressed_;
};
