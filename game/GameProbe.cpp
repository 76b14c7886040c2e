/*
 * Answers named queries from a driver with JSON. Install hands over four of them; the two that
 * report positions pass game screen points through the supplied mapping, while the state and run
 * queries go through a temporary Harness. A new Harness for each call is enough because commands
 * and state fields live in static registries, not in the object.
 */
#include "game/GameProbe.h"

#include <algorithm>
#include <stdexcept>
#include <vector>

#include "game/Harness.h"
#include "platform/Animator.h"
#include "platform/Button.h"
#include "platform/Camera.h"
#include "platform/GameObject.h"
#include "platform/RectTransform.h"
#include "puzzle/Elastic.h"
#include "puzzle/PrefabController.h"
#include "tools/BoardModel.h"

namespace {
// The index counts from 0 but the message from 1: a missing first argument reports "argument 1
// must be a text". Arguments that are not a JSON array fail the same way.
std::string TextArg(const Json& args, size_t i) {
    if (!args.is_array() || args.size() <= i || !args[i].is_string())
        throw std::invalid_argument("argument " + std::to_string(i + 1) + " must be a text");
    return args[i].get<std::string>();
}
}  // namespace

Json GameProbe::State() {
    return Harness().State();
}

Json GameProbe::BandScreenPoints(const ScreenToView& toView) {
    Json bands = Json::array();
    PrefabController* board = PrefabController::Instance.TryGet();
    if (!board) return bands;
    Camera* camera = Camera::main();
    // The model lists the live bands in the board's order: what a tap over each band's first segment
    // would touch, measured with the picker's own probe.
    std::vector<Elastic*> live;
    // Must skip dead references and keep the board's order, because the model's band numbers are
    // used below as indices into this list.
    for (const Ref<Elastic>& ref : board->prefabElastics)
        if (Elastic* band = ref.TryGet()) live.push_back(band);
    const BoardModel model = BoardModel::Capture(*board);
    auto onBoardNow = [&](int i) { return !live[static_cast<size_t>(i)]->IsSelected(); };
    for (size_t i = 0; i < live.size(); ++i) {
        Elastic* band = live[i];
        const bool onBoard = !band->IsSelected();
        Json entry = {{"name", band->gameObject()->name},
                      {"color", band->data ? Json(band->data->name) : Json(nullptr)},
                      {"onBoard", onBoard},
                      // Bands off the board are not probed: their segments are switched off.
                      {"playable", onBoard && band->GetElasticsOnTop().empty()},
                      {"hidden", band->isHidden},
                      {"anim", nullptr},
                      {"tapTakes", nullptr},
                      {"x", nullptr},
                      {"y", nullptr}};
        if (Animator* anim = band->anim.TryGet()) entry["anim"] = anim->currentStateName();
        // A negative pick means no band and leaves tapTakes null. If band 2 is asked about and the
        // pick is 5, entry 2 carries the name of live[5].
        if (const int taken = model.Pick(static_cast<int>(i), onBoardNow); taken >= 0)
            entry["tapTakes"] = live[static_cast<size_t>(taken)]->gameObject()->name;
        // Without a main camera or a first segment, x and y stay null but the band is still
        // listed.
        if (camera && !band->colliders.empty() && band->colliders.front()) {
            Vector3 screen = camera->WorldToScreenPoint(band->colliders.front()->transform()->position());
            Vector2 view = toView({screen.x, screen.y});
            entry["x"] = view.x;
            entry["y"] = view.y;
        }
        bands.push_back(std::move(entry));
    }
    return bands;
}

Json GameProbe::ButtonScreenRect(const std::string& name, const ScreenToView& toView) {
    GameObject* object = GameObject::Find(name);
    Button* button = object ? object->GetComponent<Button>() : nullptr;
    // The cast gives null when the object's transform is not a RectTransform, and the query then
    // answers null as it does for an unknown name.
    auto* rect = object ? dynamic_cast<RectTransform*>(object->transform()) : nullptr;
    if (!button || !rect) return nullptr;
    Vector3 corners[4];
    rect->GetWorldCorners(corners);
    // The view may flip or scale the axes: the box of the mapped corners.
    Vector2 low{INFINITY, INFINITY}, high{-INFINITY, -INFINITY};
    for (const Vector3& corner : corners) {
        // The world corners are taken as screen pixels as they are, without the camera projection
        // that the bands need. For corners from (10, 20) to (110, 60) and a mapping that turns y
        // into 100 - y, the mapped y values are 80 and 40, so the box is x 10, y 40, width 100,
        // height 40.
        Vector2 p = toView({corner.x, corner.y});
        low = {std::min(low.x, p.x), std::min(low.y, p.y)};
        high = {std::max(high.x, p.x), std::max(high.y, p.y)};
    }
    return {{"name", name},
            {"x", low.x},
            {"y", low.y},
            {"width", high.x - low.x},
            {"height", high.y - low.y},
            {"interactable", button->IsInteractable()}};
}

void GameProbe::Install(const AddQuery& add, ScreenToView toView) {
    add("state", [](const Json&) { return State(); });
    // The mapping is captured by copy, so the query keeps working after Install has returned.
    add("bandScreenPoints", [toView](const Json&) { return BandScreenPoints(toView); });
    add("buttonScreenRect",
        [toView](const Json& args) { return ButtonScreenRect(TextArg(args, 0), toView); });
    add("run", [](const Json& args) {
        // This temporary Harness has no output stream, so a `state` line sent through here prints
        // nothing; the state query returns that data instead.
        Harness().Execute(TextArg(args, 0));
        return Json(true);
    });
}
