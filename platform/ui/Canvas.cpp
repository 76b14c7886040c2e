#include "platform/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/Input.h"
#include "platform/core/Reflection.h"
#include "platform/core/TypeRegistry.h"
#include "platform/ui/RectTransform.h"

REGISTER_COMPONENT(Canvas);

float Canvas::scaleFactor() const {
    float w = static_cast<float>(Screen::width), h = static_cast<float>(Screen::height);
    if (referenceResolution.x <= 0 || referenceResolution.y <= 0 || w <= 0 || h <= 0) return 1.0f;
    // Blending in log space keeps the scale symmetric: half-way between x2 and x0.5 is x1.
    float logWidth = std::log2(w / referenceResolution.x), logHeight = std::log2(h / referenceResolution.y);
    return std::exp2(Mathf::LerpUnclamped(logWidth, logHeight, Mathf::Clamp01(matchWidthOrHeight)));
}

Vector2 Canvas::size() const {
    float s = scaleFactor();
    return {static_cast<float>(Screen::width) / s, static_cast<float>(Screen::height) / s};
}

bool Canvas::isRootCanvas() const {
    for (GameObject* g = gameObject()->parentObject(); g; g = g->parentObject())
        if (g->GetComponent<Canvas>()) return false;
    return true;
}

Canvas* Canvas::rootCanvas() const {
    const Canvas* root = this;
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
    layout_.clear();
    gameObject()->AppendComponentsInChildren(layout_, true);
    for (RectTransform* rt : layout_) rt->SyncLayout();
}

std::vector<Canvas*> Canvas::RootCanvasesTopFirst() {
    std::vector<Canvas*> roots;
    RootCanvasesTopFirst(roots);
    return roots;
}

void Canvas::RootCanvasesTopFirst(std::vector<Canvas*>& roots) {
    FindObjectsOfType(roots);
    std::erase_if(roots, [](Canvas* c) { return !c->isActiveAndEnabled() || !c->isRootCanvas(); });
    // Later in the hierarchy draws later, so it is on top among equal orders. An insertion sort keeps
    // equal orders in place without the buffer std::stable_sort takes; there are few canvases.
    std::reverse(roots.begin(), roots.end());
    for (size_t i = 1; i < roots.size(); ++i)
        for (size_t j = i; j > 0 && roots[j]->sortingOrder > roots[j - 1]->sortingOrder; --j)
            std::swap(roots[j], roots[j - 1]);
}

void Canvas::Awake() {
    Refresh();
}

void Canvas::LateUpdate() {
    if (isRootCanvas()) Refresh();
}

void Canvas::Fields(FieldVisitor& v) {
    Behaviour::Fields(v);
    v("sortingOrder", sortingOrder);
    v("referenceResolution", referenceResolution);
    v("matchWidthOrHeight", matchWidthOrHeight);
}
