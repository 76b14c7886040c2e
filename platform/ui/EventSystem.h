// Routes the primary pointer to the UI, once per frame in its Update.
//
// A press goes to the topmost UI element under the pointer: screen-space canvases from the highest
// sortingOrder down, and within a canvas the element drawn last (later in the hierarchy) first. Elements
// that take the pointer are enabled graphics with raycastTarget on objects whose CanvasGroups block
// raycasts, and buttons without a graphic of their own. The press belongs to the nearest Button on that
// element or above it; releasing over the same button clicks it, if it takes clicks then.
//
// The board reads the pointer on its own; it asks PressTakenByUI() to leave presses on the UI alone. The
// system reads a press before any other component's Update, so UI that shows up later in the same frame
// (a notice raised by the tap itself) never takes a press that landed on the board.
#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/ui/Button.h"

class EventSystem : public Behaviour {
  public:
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
    // True when the latest press landed on the UI, as the current event system judged it when the press
    // came; one touch goes either to the UI or to the board, never to both.
    static bool PressTakenByUI();

    // The button pressed and not yet released, or null.
    Button* pressedButton() const { return pressed_.TryGet(); }

    void Update() override;
    int ExecutionOrder() const override { return PointerFirst; }
    void OnEnable() override;
    void OnDisable() override;

    // Before every game component, the save registry included.
    static constexpr int PointerFirst = -1000;

  private:
    Ref<Button> pressed_;
    bool pressOnUI_ = false;
};
