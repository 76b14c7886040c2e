#include "puzzle/PlayerTouchController.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>

#include "kit/DebugsController.h"
#include "platform/core/GameObject.h"
#include "platform/core/Input.h"
#include "platform/core/Reflection.h"
#include "platform/core/TypeRegistry.h"
#include "platform/render/Camera.h"
#include "platform/ui/EventSystem.h"
#include "puzzle/Elastic.h"
#include "puzzle/GameStateProvider.h"

using Vek::DebugController::DebugsController;
using Vek::DebugController::DebugType;

REGISTER_COMPONENT(PlayerTouchController);

namespace {
// The tap is read at this depth in front of the camera, and the probe starts at this world z, or above
// the highest collider when a board reaches higher, and reaches this far below the start height.
constexpr float TapDepth = 30.0f;
constexpr float ProbeStartZ = 30.0f;
constexpr float ProbeDistance = 1000.0f;

// Measured from the segment's own position, not from where the box struck it; height is ignored.
float DistanceToTap(const ElasticCollider* segment, Vector2 tapPosition) {
    Vector3 p = segment->transform()->position();
    return Vector2::Distance({p.x, p.y}, tapPosition);
}

std::string Format2D(Vector2 v) {
    // snprintf cuts off what does not fit, so very large coordinates shorten the text and do not
    // overrun the buffer.
    char text[64];
    std::snprintf(text, sizeof text, "(%.2f, %.2f)", static_cast<double>(v.x), static_cast<double>(v.y));
    return text;
}
}  // namespace

void PlayerTouchController::Update() {
    GameStateProvider* state = GameStateProvider::Instance.TryGet();
    if (!state || state->CurrentGameState() != GameState::Play) return;
    if (!Input::GetMouseButtonDown(0)) return;
    // A press on a button (or a panel over the board) is the UI's alone.
    if (EventSystem::PressTakenByUI()) return;
    Camera* camera = Camera::main();
    if (!camera) return;
    Vector3 pointer = Input::mousePosition();
    Vector2 tapPosition;
    std::vector<RaycastHit> hits = Probe(*camera, {pointer.x, pointer.y}, tapPosition);
    DebugsController::Send(this, "Mouse position 2D: " + Format2D(tapPosition), DebugType::Normal);
    if (hits.empty()) return;
    DebugsController::Send(this, "Hits detected amount: " + std::to_string(hits.size()), DebugType::Normal);
    CheckClosestElastics(hits, tapPosition);
}

std::vector<RaycastHit> PlayerTouchController::Probe(const Camera& camera, Vector2 screenPixels,
                                                     Vector2& tapPosition) const {
    Vector3 world = camera.ScreenToWorldPoint({screenPixels.x, screenPixels.y, TapDepth});
    tapPosition = {world.x, world.y};

    float startZ = ProbeStartZ;
    if (std::optional<Aabb> bounds = Physics::WorldBounds())
        startZ = std::max(startZ, bounds->max.z + std::fabs(castSizeVector.z));
    return Physics::BoxCastAll({tapPosition.x, tapPosition.y, startZ}, castSizeVector, Vector3::back(),
                               Quaternion::identity(), ProbeDistance + (startZ - ProbeStartZ), elasticLayer);
}

PlayerTouchController::Pick PlayerTouchController::PickAt(Vector2 screenPixels, const Camera* camera) const {
    if (!camera) camera = Camera::main();
    if (!camera) return {};
    Vector2 tapPosition;
    std::vector<RaycastHit> hits = Probe(*camera, screenPixels, tapPosition);
    return Choose(hits, tapPosition);
}

void PlayerTouchController::CheckClosestElastics(const std::vector<RaycastHit>& hits, Vector2 tapPosition) {
    if (Pick pick = Choose(hits, tapPosition); pick.segment) pick.segment->GotTouched(pick.point);
}

PlayerTouchController::Pick PlayerTouchController::Choose(const std::vector<RaycastHit>& hits,
                                                          Vector2 tapPosition) {
    ElasticCollider* uncovered = nullptr;
    ElasticCollider* covered = nullptr;
    // One touch point for both candidates: the point of the last hit that replaced either of them.
    Vector3 touchPoint = Vector3::zero();
    for (const RaycastHit& hit : hits) {
        ElasticCollider* segment = hit.collider ? hit.collider->GetComponent<ElasticCollider>() : nullptr;
        if (!segment) continue;
        if (segment->IsBehindElastic()) {
            if (!covered) {
                covered = segment;
                touchPoint = hit.point;
            } else if (ElasticCollider* w = GetClosestAndHighest(covered, segment, tapPosition);
                       w != covered) {
                covered = w;
                touchPoint = hit.point;
            }
        } else {
            if (!uncovered) {
                uncovered = segment;
                touchPoint = hit.point;
            } else if (ElasticCollider* w = GetClosest(uncovered, segment, tapPosition); w != uncovered) {
                uncovered = w;
                touchPoint = hit.point;
            }
        }
    }
    return {uncovered ? uncovered : covered, touchPoint};
}

ElasticCollider* PlayerTouchController::GetClosest(ElasticCollider* a, ElasticCollider* b,
                                                   Vector2 tapPosition) {
    return Nearer(ReachOf(a, tapPosition), ReachOf(b, tapPosition)) ? a : b;
}

PlayerTouchController::Reach PlayerTouchController::ReachOf(const ElasticCollider* segment,
                                                            Vector2 tapPosition) {
    const Elastic* band = ElasticCollider::BandOf(segment);
    return {DistanceToTap(segment, tapPosition), band ? band->DistanceToTube(tapPosition) : std::nullopt,
            segment->transform()->position().z};
}

bool PlayerTouchController::Nearer(const Reach& a, const Reach& b) {
    // Judged by what the player sees: a segment's box reaches past its band's tube, and its middle can
    // lie nearer the finger than the middle of the segment of the band drawn under it.
    if (a.tubeDistance && b.tubeDistance) {
        // Both drawn under the finger: the one on top is the one seen there.
        if (*a.tubeDistance <= 0 && *b.tubeDistance <= 0 && a.z != b.z) return a.z > b.z;
        return *a.tubeDistance < *b.tubeDistance;
    }
    return a.segmentDistance < b.segmentDistance;
}

ElasticCollider* PlayerTouchController::GetClosestAndHighest(ElasticCollider* a, ElasticCollider* b,
                                                             Vector2 tapPosition) {
    float za = a->transform()->position().z;
    float zb = b->transform()->position().z;
    // Height outranks distance: a segment at z 1.5 beats one at z 1.0 even when the lower one is
    // nearer the tap.
    if (za != zb) return za > zb ? a : b;
    return GetClosest(a, b, tapPosition);
}

void PlayerTouchController::Fields(FieldVisitor& v) {
    SceneSingleton::Fields(v);
    v("elasticLayer", elasticLayer);
    v("castSizeVector", castSizeVector);
}
