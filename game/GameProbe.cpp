/*
 * Answers an outside driver's named queries with JSON read from the live scene. Install hands out
 * the queries, and nothing is kept here between calls, so each answer is built afresh. Positions
 * are read in screen pixels and pass through toView only on the way out, so tests against the UI
 * stay in the game's own coordinates. An object or component that is not found gives JSON null,
 * while a missing or non-text argument throws.
 */
#include "game/GameProbe.h"

#include <algorithm>
#include <stdexcept>
#include <vector>

#include "game/Harness.h"
#include "platform/core/GameObject.h"
#include "platform/render/Animator.h"
#include "platform/render/Camera.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "puzzle/BoardPosition.h"
#include "puzzle/Elastic.h"
#include "solver/BoardModel.h"

namespace {
// The index counts from 0 but the message counts from 1, so a missing args[0] is reported as
// "argument 1". Arguments beyond the one asked for are ignored.
std::string TextArg(const Json& args, size_t i) {
    if (!args.is_array() || args.size() <= i || !args[i].is_string())
        throw std::invalid_argument("argument " + std::to_string(i + 1) + " must be a text");
    return args[i].get<std::string>();
}
}  // namespace

Json GameProbe::State() {
    // A throwaway Harness is enough, since the state fields live in statics shared by every
    // instance.
    return Harness().State();
}

Json GameProbe::BandScreenPoints(const ScreenToView& toView) {
    Json bands = Json::array();
    // One capture serves the whole answer: the model is built from it, so an index the model
    // returns can be used directly in position.bands.
    const BoardPosition position = BoardPosition::Capture();
    Camera* camera = Camera::main();
    // The model lists the live bands in the board's order: what a tap over each band's first segment
    // would touch, measured with the picker's own probe.
    const BoardModel model = BoardModel::Capture(position);
    auto onBoardNow = [&](int i) { return position.bands[static_cast<size_t>(i)].onBoard; };
    for (size_t i = 0; i < position.bands.size(); ++i) {
        const BoardPosition::Band& seen = position.bands[i];
        Elastic* band = seen.band;
        Json entry = {{"name", seen.name},
                      {"color", seen.colour ? Json(seen.colourName) : Json(nullptr)},
                      {"onBoard", seen.onBoard},
                      {"playable", seen.playable},
                      {"hidden", seen.hidden},
                      {"anim", nullptr},
                      {"tapTakes", nullptr},
                      {"x", nullptr},
                      {"y", nullptr}};
        if (Animator* anim = band->anim.TryGet()) entry["anim"] = anim->currentStateName();
        bool underUI = false;
        // Without a camera or a first collider, x and y stay null and underUI stays false, so
        // tapTakes can still be filled from the model alone.
        if (camera && !band->colliders.empty() && band->colliders.front()) {
            Vector3 screen = camera->WorldToScreenPoint(band->colliders.front()->transform()->position());
            // A press there is the UI's (a button or a notice over the board), not the board's.
            underUI = EventSystem::Raycast({screen.x, screen.y}) != nullptr;
            Vector2 view = toView({screen.x, screen.y});
            entry["x"] = view.x;
            entry["y"] = view.y;
        }
        // A negative pick means that no band is touched. The pick can differ from i, so the name
        // is looked up by the picked index and not taken from this entry.
        if (const int taken = model.Pick(static_cast<int>(i), onBoardNow); taken >= 0 && !underUI)
            entry["tapTakes"] = position.bands[static_cast<size_t>(taken)].name;
        bands.push_back(std::move(entry));
    }
    return bands;
}

namespace {
// The box of a rectangle's corners in view coordinates (the view may flip or scale the axes).
Json ViewBox(RectTransform& rect, const GameProbe::ScreenToView& toView) {
    Vector3 corners[4];
    rect.GetWorldCorners(corners);
    // Starting from the infinities lets the first corner set both ends. Taking the extremes after
    // mapping keeps the size positive when the view flips an axis: with y mapped to 600 - y,
    // corners at 100 and 140 become 500 and 460, giving y 460 and height 40.
    Vector2 low{INFINITY, INFINITY}, high{-INFINITY, -INFINITY};
    for (const Vector3& corner : corners) {
        Vector2 p = toView({corner.x, corner.y});
        low = {std::min(low.x, p.x), std::min(low.y, p.y)};
        high = {std::max(high.x, p.x), std::max(high.y, p.y)};
    }
    return {{"x", low.x}, {"y", low.y}, {"width", high.x - low.x}, {"height", high.y - low.y}};
}
}  // namespace

Json GameProbe::ButtonScreenRect(const std::string& name, const ScreenToView& toView) {
    GameObject* object = GameObject::Find(name);
    Button* button = object ? object->GetComponent<Button>() : nullptr;
    auto* rect = object ? dynamic_cast<RectTransform*>(object->transform()) : nullptr;
    // Returning nullptr makes a JSON null, which the driver can tell from a box. The same holds
    // for the label and object queries below.
    if (!button || !rect) return nullptr;
    Json box = ViewBox(*rect, toView);
    box["name"] = name;
    box["interactable"] = button->IsInteractable();
    return box;
}

Json GameProbe::LabelOnScreen(const std::string& name, const ScreenToView& toView) {
    GameObject* object = GameObject::Find(name);
    Text* label = object ? object->GetComponent<Text>() : nullptr;
    auto* rect = object ? dynamic_cast<RectTransform*>(object->transform()) : nullptr;
    if (!label || !rect) return nullptr;
    Json box = ViewBox(*rect, toView);
    box["name"] = name;
    box["text"] = label->text;
    return box;
}

// Needs no component beyond the RectTransform, so it also serves panels and images that are
// neither buttons nor labels.
Json GameProbe::ObjectOnScreen(const std::string& name, const ScreenToView& toView) {
    GameObject* object = GameObject::Find(name);
    auto* rect = object ? dynamic_cast<RectTransform*>(object->transform()) : nullptr;
    if (!rect) return nullptr;
    Json box = ViewBox(*rect, toView);
    box["name"] = name;
    return box;
}

// Each query holds its own copy of toView, because the queries are called after Install has
// returned.
void GameProbe::Install(const AddQuery& add, ScreenToView toView) {
    add("state", [](const Json&) { return State(); });
    add("bandScreenPoints", [toView](const Json&) { return BandScreenPoints(toView); });
    add("buttonScreenRect",
        [toView](const Json& args) { return ButtonScreenRect(TextArg(args, 0), toView); });
    add("labelOnScreen", [toView](const Json& args) { return LabelOnScreen(TextArg(args, 0), toView); });
    add("objectOnScreen", [toView](const Json& args) { return ObjectOnScreen(TextArg(args, 0), toView); });
    add("run", [](const Json& args) {
        // This Harness has no output stream, so a "state" line run here prints nothing; the state
        // query is the way to read it. An exception leaves the query, so true is returned only for
        // a line that was carried out.
        Harness().Execute(TextArg(args, 0));
        return Json(true);
    });
}
