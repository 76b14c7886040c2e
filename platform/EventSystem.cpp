/*
 * Turns a screen point into the UI objects under it, and a press and release of mouse button 0
 * into a button click. Each query builds on the one before: RaycastAll collects the hits, Raycast
 * takes the first, ButtonAt climbs from there to a button, and Update calls ButtonAt once at the
 * press and again at the release. Only pressed_ lasts between frames; hit lists are rebuilt on
 * each call.
 */
#include "platform/EventSystem.h"

#include <algorithm>

#include "platform/Canvas.h"
#include "platform/CanvasGroup.h"
#include "platform/Engine.h"
#include "platform/Graphic.h"
#include "platform/Input.h"
#include "platform/RectTransform.h"
#include "platform/TypeRegistry.h"

REGISTER_COMPONENT(EventSystem);

namespace {
// Whether the object takes the pointer at the point, by its graphics or, lacking any, by its button.
bool TakesPointer(GameObject* g, Vector2 screen) {
    auto* rt = dynamic_cast<RectTransform*>(g->transform());
    if (!rt) return false;
    bool candidate = false;
    auto graphics = g->GetComponents<Graphic>();
    for (Graphic* graphic : graphics) candidate = candidate || (graphic->enabled() && graphic->raycastTarget);
    // The button counts only when the object has no graphic at all; a disabled graphic is enough
    // to rule this fallback out.
    if (graphics.empty())
        for (Button* b : g->GetComponents<Button>()) candidate = candidate || b->enabled();
    return candidate && CanvasGroup::AllowsRaycasts(g) && rt->ContainsScreenPoint(screen);
}

// Objects under g in drawing order (parent before children, earlier siblings first), active ones only.
void InDrawingOrder(GameObject* g, std::vector<GameObject*>& out) {
    // Stopping here also drops the children, even those whose own flag is on.
    if (!g->activeSelf()) return;
    out.push_back(g);
    for (auto& child : g->children())
        if (child->IsAlive()) InDrawingOrder(child.get(), out);
}
}  // namespace

EventSystem* EventSystem::current() {
    for (EventSystem* e : FindObjectsOfType<EventSystem>())
        if (e->isActiveAndEnabled()) return e;
    return nullptr;
}

std::vector<GameObject*> EventSystem::RaycastAll(Vector2 screen) {
    std::vector<GameObject*> hits;
    for (Canvas* canvas : Canvas::RootCanvasesTopFirst()) {
        canvas->PlaceOnScreen();
        std::vector<GameObject*> drawn;
        InDrawingOrder(canvas->gameObject(), drawn);
        // Walking backwards puts the last drawn object first, which Raycast relies on when it
        // takes the front.
        for (auto it = drawn.rbegin(); it != drawn.rend(); ++it)
            if (TakesPointer(*it, screen)) hits.push_back(*it);
    }
    return hits;
}

GameObject* EventSystem::Raycast(Vector2 screen) {
    auto hits = RaycastAll(screen);
    return hits.empty() ? nullptr : hits.front();
}

Button* EventSystem::ButtonAt(Vector2 screen) {
    // Only the topmost hit is followed, never the elements beneath it. A disabled button is passed
    // over and the climb goes on to the parent.
    for (GameObject* g = Raycast(screen); g; g = g->parentObject())
        for (Button* b : g->GetComponents<Button>())
            if (b->isActiveAndEnabled()) return b;
    return nullptr;
}

bool EventSystem::IsPointerOverGameObject() {
    Vector3 p = Input::mousePosition();
    return Raycast({p.x, p.y}) != nullptr;
}

void EventSystem::Update() {
    // Only one event system routes the pointer, or a click would fire once per system.
    if (current() != this) return;
    Vector3 p = Input::mousePosition();
    Vector2 at{p.x, p.y};
    if (Input::GetMouseButtonDown(0)) pressed_ = ButtonAt(at);
    if (Input::GetMouseButtonUp(0)) {
        // The button may have been destroyed since the press, hence TryGet. The press is forgotten
        // before Click runs, and also when the release lands elsewhere.
        Button* pressed = pressed_.TryGet();
        pressed_.Reset();
        if (pressed && ButtonAt(at) == pressed) pressed->Click();
    }
}

void EventSystem::OnDisable() {
    // A release that comes after a disable finds no press and clicks nothing.
    pressed_.Reset();
}
