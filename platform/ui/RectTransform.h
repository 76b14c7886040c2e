// The transform of a UI element: a rectangle placed relative to its parent's rectangle.
//
// Layout, in the parent's local units (canvas units under a canvas):
// - the anchors pick a region of the parent rectangle (0..1 of its width and height each way);
// - the element's size is the anchor region's size plus sizeDelta;
// - its pivot (0..1 within its own rectangle) sits at the anchor reference point, the point of the anchor
//   region at the pivot's fractions, moved by anchoredPosition.
// The layout lives in the ordinary transform: localPosition x, y is the pivot position relative to the
// parent's pivot, so moving the object through the Transform moves it on screen too, and anchoredPosition
// follows (read back from localPosition). When the parent's size changes (another screen) anchoredPosition
// is kept and localPosition follows instead. Rotation about z and scale apply about the pivot.
#pragma once

#include "platform/core/Math.h"
#include "platform/core/Transform.h"

class RectTransform : public Transform {
  public:
    Vector2 anchorMin = {0.5f, 0.5f};
    Vector2 anchorMax = {0.5f, 0.5f};
    Vector2 pivot = {0.5f, 0.5f};
    Vector2 sizeDelta = {100.0f, 100.0f};

    // The pivot's offset from the anchor reference point.
    Vector2 anchoredPosition();
    void SetAnchoredPosition(Vector2 p);
    // The rectangle in this element's own local space (the pivot at the origin).
    Rect rect() const;
    // The four corners in world space (screen pixels under a screen-space canvas): bottom left, top left,
    // top right, bottom right.
    void GetWorldCorners(Vector3 corners[4]);
    // True when a screen point lies within the rectangle (exact for rotation about z and any scale).
    bool ContainsScreenPoint(Vector2 screen);

    // Writes the layout into localPosition (and picks up moves made through the Transform); rect queries do
    // this by themselves, for this element and everything above it.
    void SyncLayout();

    void Fields(FieldVisitor& v) override;

  private:
    Rect ParentRect() const;
    Vector2 AnchorReference() const;
    void SyncChain();

    Vector2 anchoredPosition_;
    // The local x, y that the last sync wrote or saw; anything else was moved through the Transform.
    Vector2 syncedLocal_ = {NAN, NAN};
};
