/*
 * Builds a short-lived copy of a band's tube and animates it from elapsed time alone. Play creates
 * a pivot turned towards the rack with the tube as its child, fills in the starting values and
 * poses it once. Update then advances the clock and calls Pose, until both phases have passed and
 * the pivot is destroyed together with its tube.
 */
#include "puzzle/ElasticLiftOff.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "device/MotionSettings.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/TypeRegistry.h"
#include "platform/render/Spline.h"
#include "puzzle/Elastic.h"

REGISTER_COMPONENT(ElasticLiftOff);

ElasticLiftOff* ElasticLiftOff::Play(const Elastic& band, Vector3 towards) {
    const MeshRenderer* bandRenderer = band.meshRenderer.TryGet();
    const SplineMesh* bandTube = band.elasticManager ? band.elasticManager->splineMesh.TryGet() : nullptr;
    const Spline* bandSpline = !bandTube          ? nullptr
                               : bandTube->spline ? bandTube->spline.TryGet()
                                                  : bandTube->GetComponent<Spline>();
    // All refusals come before the first object is created, so a null result leaves nothing behind
    // in the scene.
    if (!bandRenderer || !bandTube || !bandSpline || bandSpline->pointCount() < 2 ||
        MotionSettings::Reduced())
        return nullptr;

    // The picture turns so that its y axis points to the rack: scaling it along y stretches it that way.
    const Vector3 start = band.MiddlePoint();
    // Only the direction within the board plane counts. When the target lies practically on the
    // band there is no direction to normalise, and straight down is used instead.
    Vector3 way = towards - start;
    way.z = 0;
    way = way.sqrMagnitude() > 1e-8f ? way.normalized() : Vector3::down();
    GameObject* pivot = GameObject::Create("ElasticLiftOff", band.gameObject()->scene());
    // The angle is measured from the x axis but the y axis has to point along the way, hence the
    // 90 degrees taken off. Straight down gives -90 - 90 = -180, which turns y downwards.
    pivot->transform()->SetPositionAndRotation(
        start, Quaternion::Euler(0, 0, std::atan2(way.y, way.x) * Mathf::Rad2Deg - 90.0f));
    // Unturned in the world, the tube holds the band's points as they lie; the pivot's stretch skews it.
    GameObject* tubeObject = GameObject::Create("Tube", pivot->transform());
    tubeObject->transform()->SetRotation(Quaternion::identity());

    auto* spline = tubeObject->AddComponent<Spline>();
    // The points go in as world positions, so the tube's place and rotation have to be final by
    // now.
    spline->SetPoints(bandSpline->GetPoints(SplineSpace::World), SplineSpace::World);
    auto* tube = tubeObject->AddComponent<SplineMesh>();
    tube->spline = spline;
    tube->radius = bandTube->radius;
    tube->sides = bandTube->sides;
    tube->channels = bandTube->channels;
    auto* renderer = tubeObject->AddComponent<MeshRenderer>();
    renderer->SetMaterial(bandRenderer->sharedMaterial.TryGet());
    renderer->castShadows = true;
    renderer->rimLight = 1.0f;

    auto* lift = pivot->AddComponent<ElasticLiftOff>();
    lift->start_ = start;
    lift->way_ = way;
    // Lift and thickness start from the band's own values, so the first pose continues its look
    // without a jump.
    lift->startLift_ = bandRenderer->shadowLift;
    lift->thickness_ = tube->GetChannel(0).maxScale().x;
    lift->renderer_ = renderer;
    lift->tube_ = tube;
    lift->Pose();
    return lift;
}

void ElasticLiftOff::Update() {
    elapsed_ += Time::deltaTime;
    if (elapsed_ >= LiftDuration + StretchDuration) {
        Destroy(gameObject());
        return;
    }
    Pose();
}

void ElasticLiftOff::Pose() {
    // Rising quickly and settling at the top; then the stretch gathers speed as it leaves.
    const float rise = std::min(1.0f, elapsed_ / LiftDuration);
    // Ease-out: halfway through the rise, at 0.05 s, this is 1 - 0.5 * 0.5 = 0.75, so the growth
    // is already 1.06 of the final 1.08.
    const float risen = 1.0f - (1.0f - rise) * (1.0f - rise);
    // Stays 0 during the rise. At 0.17 s it is 0.07 / 0.14 = 0.5, which makes pulled 0.25 and the
    // distance travelled 0.15 of the final 0.6.
    const float stretch = std::clamp((elapsed_ - LiftDuration) / StretchDuration, 0.0f, 1.0f);
    const float pulled = stretch * stretch;

    const float grown = Mathf::Lerp(1.0f, RiseScale, risen);
    transform()->SetLocalScale({grown * Mathf::Lerp(1.0f, StretchWidth, pulled),
                                grown * Mathf::Lerp(1.0f, StretchLength, pulled), 1.0f});
    // Computed from the fixed start each time rather than added to the last position, so the path
    // does not depend on the frame rate.
    transform()->SetPosition(start_ + way_ * (StretchTravel * pulled));
    if (MeshRenderer* r = renderer_.TryGet()) r->shadowLift = Mathf::Lerp(startLift_, TopLift, risen);
    if (SplineMesh* tube = tube_.TryGet()) {
        const float size = thickness_ * Mathf::Lerp(1.0f, EndThickness, pulled);
        tube->GetChannel(0).SetMinScale({size, size, 0});
        tube->GetChannel(0).SetMaxScale({size, size, 0});
    }
}
