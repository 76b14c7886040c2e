#include "platform/ui/EventSystem.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/Input.h"
#include "platform/core/TypeRegistry.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"

REGISTER_COMPONENT(EventSystem);

namespace {
// Whether the object takes the pointer at the point, by its graphics or, lacking any, by its button.
bool TakesPointer(GameObject* g, Vector2 screen) {
    auto* rt = dynamic_cast<RectTransform*>(g->transform());
    if (!rt) return false;
    bool candidate = false;
    auto graphics = g->GetComponents<Graphic>();
    for (Graphic* graphic : graphics) candidate = candidate || (graphic->enabled() && graphic->raycastTarget);
    if (graphics.empty())
        for (Button* b : g->GetComponents<Button>()) candidate = candidate || b->enabled();
    return candidate && CanvasGroup::AllowsRaycasts(g) && rt->ContainsScreenPoint(screen);
}

// Objects under g in drawing order (parent before children, earlier siblings first), active ones only.
void InDrawingOrder(GameObject* g, std::vector<GameObject*>& out) {
    if (!g->activeSelf()) return;
    out.push_back(g);
    for (auto& child : g->children())
        if (child->IsAlive()) InDrawingOrder(child.get(), out);
}
}  // namespace

namespace {
// Event systems enabled in a live scene, by OnEnable and OnDisable; an engine reset destroys them without
// OnDisable, so entries are checked for life.
std::vector<Ref<EventSystem>>& Enabled() {
    static std::vector<Ref<EventSystem>> enabled;
    return enabled;
}
}  // namespace

EventSystem* EventSystem::current() {
    auto& enabled = Enabled();
    std::erase_if(enabled, [](const Ref<EventSystem>& e) { return !e; });
    // One enabled system, the usual case, needs no walk through the scenes; with several the scene order
    // decides.
    if (enabled.size() == 1 && enabled.front()->isActiveAndEnabled()) return enabled.front().Get();
    // Asked every frame: the list is kept so that it allocates nothing.
    static std::vector<EventSystem*> systems;
    FindObjectsOfType(systems);
    for (EventSystem* e : systems)
        if (e->isActiveAndEnabled()) return e;
    return nullptr;
}

std::vector<GameObject*> EventSystem::RaycastAll(Vector2 screen) {
    std::vector<GameObject*> hits;
    for (Canvas* canvas : Canvas::RootCanvasesTopFirst()) {
        canvas->PlaceOnScreen();
        std::vector<GameObject*> drawn;
        InDrawingOrder(canvas->gameObject(), drawn);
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
    for (GameObject* g = Raycast(screen); g; g = g->parentObject())
        for (Button* b : g->GetComponents<Button>())
            if (b->isActiveAndEnabled()) return b;
    return nullptr;
}

bool EventSystem::IsPointerOverGameObject() {
    Vector3 p = Input::mousePosition();
    return Raycast({p.x, p.y}) != nullptr;
}

bool EventSystem::PressTakenByUI() {
    EventSystem* system = current();
    return system && system->pressOnUI_;
}

void EventSystem::Update() {
    // Only one event system routes the pointer, or a click would fire once per system.
    if (current() != this) return;
    Vector3 p = Input::mousePosition();
    Vector2 at{p.x, p.y};
    if (Input::GetMouseButtonDown(0)) {
        pressOnUI_ = Raycast(at) != nullptr;
        pressed_ = ButtonAt(at);
    }
    if (Input::GetMouseButtonUp(0)) {
        Button* pressed = pressed_.TryGet();
        pressed_.Reset();
        if (pressed && ButtonAt(at) == pressed) pressed->Click();
    }
}

void EventSystem::OnEnable() {
    Enabled().emplace_back(this);
}

void EventSystem::OnDisable() {
    pressed_.Reset();
    pressOnUI_ = false;
    std::erase_if(Enabled(), [this](const Ref<EventSystem>& e) { return e.Raw() == this; });
}
