/*
 * Places a root canvas so that world x and y below it are screen pixels, then lays out its
 * RectTransforms. Both the placement and the canvas size derive from scaleFactor, recomputed from
 * the current Screen. Refresh places first and lays out second, on Awake and again in a root's
 * LateUpdate.
 */
#include "platform/Canvas.h"

#include <algorithm>
#include <cmath>

#include "platform/Engine.h"
#include "platform/Input.h"
#include "platform/RectTransform.h"
#include "platform/Reflection.h"
#include "platform/TypeRegistry.h"

REGISTER_COMPONENT(Canvas);

float Canvas::scaleFactor() const {
    float w = static_cast<float>(Screen::width), h = static_cast<float>(Screen::height);
    // The logarithms below need positive ratios, so an unset reference or an empty screen falls
    // back to one pixel per unit.
    if (referenceResolution.x <= 0 || referenceResolution.y <= 0 || w <= 0 || h <= 0) return 1.0f;
    // Blending in log space keeps the scale symmetric: half-way between x2 and x0.5 is x1.
    float logWidth = std::log2(w / referenceResolution.x), logHeight = std::log2(h / referenceResolution.y);
    // With a 1080 by 1920 reference and a 2160 by 1920 screen the logs are 1 and 0. A match of 0.5
    // gives 2^0.5, about 1.41.
    return std::exp2(Mathf::LerpUnclamped(logWidth, logHeight, Mathf::Clamp01(matchWidthOrHeight)));
}

Vector2 Canvas::size() const {
    float s = scaleFactor();
    return {static_cast<float>(Screen::width) / s, static_cast<float>(Screen::height) / s};
}

bool Canvas::isRootCanvas() const {
    // The walk starts at the parent, so the canvas does not count itself.
    for (GameObject* g = gameObject()->parentObject(); g; g = g->parentObject())
        if (g->GetComponent<Canvas>()) return false;
    return true;
}

Canvas* Canvas::rootCanvas() const {
    const Canvas* root = this;
    // Each canvas found replaces the last, which leaves the outermost one.
    for (GameObject* g = gameObject()->parentObject(); g; g = g->parentObject())
        if (Canvas* c = g->GetComponent<Canvas>()) root = c;
    return const_cast<Canvas*>(root);
}

void Canvas::PlaceOnScreen() {
    if (!isRootCanvas()) return;
    Transform* t = transform();
    float s = scaleFactor();
    Vector3 centre{Screen::width * 0.5f, Screen::height * 0.5f, 0.0f};
    // Only on a change, so an unchanged screen leaves every transform version alone.
    if (t->position() != centre) t->SetPosition(centre);
    if (t->localRotation() != Quaternion::identity()) t->SetLocalRotation(Quaternion::identity());
    if (t->localScale() != Vector3(s, s, s)) t->SetLocalScale({s, s, s});
}

void Canvas::Refresh() {
    PlaceOnScreen();
    for (RectTransform* rt : gameObject()->GetComponentsInChildren<RectTransform>(true)) rt->SyncLayout();
}

std::vector<Canvas*> Canvas::RootCanvasesTopFirst() {
    std::vector<Canvas*> roots;
    for (Canvas* c : FindObjectsOfType<Canvas>())
        if (c->isActiveAndEnabled() && c->isRootCanvas()) roots.push_back(c);
    // Later in the hierarchy draws later, so it is on top among equal orders.
    std::reverse(roots.begin(), roots.end());
    // The sort must be stable to keep the reversed order among equals. Hierarchy A(0), B(5), C(0)
    // reverses to C, B, A and sorts to B, C, A.
    std::stable_sort(roots.begin(), roots.end(),
                     [](Canvas* a, Canvas* b) { return a->sortingOrder > b->sortingOrder; });
    return roots;
}

void Canvas::Awake() {
    Refresh();
}

// A nested canvas lays out its own subtree once in Awake. After that its root's Refresh covers it,
// so repeating the work here would be redundant.
void Canvas::LateUpdate() {
    if (isRootCanvas()) Refresh();
}

void Canvas::Fields(FieldVisitor& v) {
    Behaviour::Fields(v);
    v("sortingOrder", sortingOrder);
    v("referenceResolution", referenceResolution);
    v("matchWidthOrHeight", matchWidthOrHeight);
}
