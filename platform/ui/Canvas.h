// The root of a screen-space UI: its children are laid out by RectTransforms in canvas units and drawn
// over the scene.
//
// Scaling: the canvas measures referenceResolution units at a reference screen and scales with the real
// screen: scaleFactor = 2^lerp(log2(Screen::width / ref.x), log2(Screen::height / ref.y),
// matchWidthOrHeight), so 0 keeps the width, 1 the height. A zero reference keeps one unit per pixel.
// The canvas drives its own transform: centred on the screen, scaled by scaleFactor, so that world x, y of
// everything under it are screen pixels (y up, as the pointer reports them).
#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

class RectTransform;

class Canvas : public Behaviour {
  public:
    // Canvases with a higher order draw over (and take the pointer before) lower ones.
    int sortingOrder = 0;
    // Canvas units at the reference screen; zero for one unit per pixel.
    Vector2 referenceResolution = {1080.0f, 1920.0f};
    // 0 scales with the screen width, 1 with its height, in between a blend.
    float matchWidthOrHeight = 0.0f;

    // Pixels per canvas unit on the current screen.
    float scaleFactor() const;
    // The canvas size in canvas units (the screen size divided by scaleFactor).
    Vector2 size() const;
    // True when no Canvas lies above this one (only root canvases drive their transform).
    bool isRootCanvas() const;
    // The root canvas this one lies in (itself when it is a root).
    Canvas* rootCanvas() const;

    // Places a root canvas's transform on the current screen (centred, scaled by scaleFactor).
    void PlaceOnScreen();
    // PlaceOnScreen, then lays out every RectTransform below it.
    void Refresh();
    // Root canvases on active objects of the loaded scenes, enabled, topmost (highest sortingOrder, then
    // later in the hierarchy) first.
    static std::vector<Canvas*> RootCanvasesTopFirst();
    // The same into a list the caller keeps, which allocates nothing once it has grown.
    static void RootCanvasesTopFirst(std::vector<Canvas*>& out);

    void Awake() override;
    void LateUpdate() override;
    void Fields(FieldVisitor& v) override;

  private:
    // Every RectTransform below, gathered by each Refresh into a list kept between frames.
    std::vector<RectTransform*> layout_;
};
