#include "platform/ui/RectTransform.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Reflection.h"
#include "platform/core/TypeRegistry.h"
#include "platform/ui/Canvas.h"

REGISTER_COMPONENT(RectTransform);

namespace {
// The root canvas on the object itself, whose transform the canvas drives.
Canvas* DrivingCanvas(const Transform* t) {
    Canvas* c = t->gameObject() ? t->gameObject()->GetComponent<Canvas>() : nullptr;
    return c && c->isRootCanvas() ? c : nullptr;
}

// Root first, so that each level is laid out against a parent already in place.
void SyncFromRoot(Transform* t) {
    if (!t) return;
    SyncFromRoot(t->parent());
    if (Canvas* c = DrivingCanvas(t)) c->PlaceOnScreen();
    if (auto* rt = dynamic_cast<RectTransform*>(t)) rt->SyncLayout();
}

Rect CentredRect(Vector2 size) {
    return {-size.x * 0.5f, -size.y * 0.5f, size.x, size.y};
}
}  // namespace

Rect RectTransform::ParentRect() const {
    Transform* p = parent();
    if (!p) return {};
    if (auto* rt = dynamic_cast<RectTransform*>(p)) return rt->rect();
    if (Canvas* c = p->gameObject()->GetComponent<Canvas>()) return CentredRect(c->size());
    return {};
}

Rect RectTransform::rect() const {
    if (Canvas* c = DrivingCanvas(this)) return CentredRect(c->size());
    Rect pr = ParentRect();
    Vector2 size{pr.width * (anchorMax.x - anchorMin.x) + sizeDelta.x,
                 pr.height * (anchorMax.y - anchorMin.y) + sizeDelta.y};
    return {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
}

Vector2 RectTransform::AnchorReference() const {
    Rect pr = ParentRect();
    float ax = Mathf::LerpUnclamped(anchorMin.x, anchorMax.x, pivot.x);
    float ay = Mathf::LerpUnclamped(anchorMin.y, anchorMax.y, pivot.y);
    return {pr.x + pr.width * ax, pr.y + pr.height * ay};
}

void RectTransform::SyncLayout() {
    if (DrivingCanvas(this)) return;
    Vector3 lp = localPosition();
    Vector2 ref = AnchorReference();
    if (lp.x != syncedLocal_.x || lp.y != syncedLocal_.y) {
        // Moved through the Transform (or never laid out): the position is the truth.
        anchoredPosition_ = {lp.x - ref.x, lp.y - ref.y};
        syncedLocal_ = {lp.x, lp.y};
        return;
    }
    Vector2 want = ref + anchoredPosition_;
    if (want.x != lp.x || want.y != lp.y) SetLocalPosition({want.x, want.y, lp.z});
    syncedLocal_ = want;
}

void RectTransform::SyncChain() {
    SyncFromRoot(this);
}

Vector2 RectTransform::anchoredPosition() {
    SyncLayout();
    return anchoredPosition_;
}

void RectTransform::SetAnchoredPosition(Vector2 p) {
    anchoredPosition_ = p;
    Vector3 lp = localPosition();
    syncedLocal_ = {lp.x, lp.y};
    SyncLayout();
}

void RectTransform::GetWorldCorners(Vector3 corners[4]) {
    SyncChain();
    Rect r = rect();
    corners[0] = TransformPoint({r.x, r.y, 0});
    corners[1] = TransformPoint({r.x, r.y + r.height, 0});
    corners[2] = TransformPoint({r.x + r.width, r.y + r.height, 0});
    corners[3] = TransformPoint({r.x + r.width, r.y, 0});
}

bool RectTransform::ContainsScreenPoint(Vector2 screen) {
    SyncChain();
    // Screen-space canvases lie in a plane of constant z, so the point is taken at this element's depth.
    Vector3 local = InverseTransformPoint({screen.x, screen.y, position().z});
    Rect r = rect();
    return local.x >= r.x && local.x <= r.x + r.width && local.y >= r.y && local.y <= r.y + r.height;
}

void RectTransform::Fields(FieldVisitor& v) {
    if (!v.IsReading()) SyncLayout();
    Transform::Fields(v);
    if (v.IsReading()) anchoredPosition_ = {NAN, NAN};
    v("anchorMin", anchorMin);
    v("anchorMax", anchorMax);
    v("pivot", pivot);
    v("sizeDelta", sizeDelta);
    v("anchoredPosition", anchoredPosition_);
    if (v.IsReading()) {
        if (std::isnan(anchoredPosition_.x) || std::isnan(anchoredPosition_.y)) {
            // No anchored position given: the first layout reads it from the position.
            anchoredPosition_ = {0, 0};
            syncedLocal_ = {NAN, NAN};
        } else {
            // Given: the first layout places the element by it.
            Vector3 lp = localPosition();
            syncedLocal_ = {lp.x, lp.y};
        }
    }
}
