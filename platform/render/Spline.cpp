/*
 * Stores spline points in the object's local space and converts them on the way in and out. World
 * input goes through the inverse transform as it stands at the time of the call, and world output
 * is converted on a copy, so the stored points stay local.
 */
#include "platform/render/Spline.h"

#include "platform/core/Reflection.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeRegistry.h"

REGISTER_COMPONENT(Spline);

void SplinePoint::Fields(FieldVisitor& v) {
    v("position", position);
    v("normal", normal);
    v("size", size, Ranges::NotNegative);
    v("color", color);
}

void Spline::SetPoints(const std::vector<SplinePoint>& newPoints, SplineSpace space) {
    // Copied first, so the conversion below leaves the caller's list alone. Size and colour are
    // the same in either space.
    points = newPoints;
    if (space == SplineSpace::World) {
        const Transform* t = transform();
        for (SplinePoint& p : points) {
            p.position = t->InverseTransformPoint(p.position);
            p.normal = t->InverseTransformDirection(p.normal);
        }
    }
    ++version_;
}

std::vector<SplinePoint> Spline::GetPoints(SplineSpace space) const {
    std::vector<SplinePoint> out;
    GetPoints(out, space);
    return out;
}

void Spline::GetPoints(std::vector<SplinePoint>& out, SplineSpace space) const {
    out.assign(points.begin(), points.end());
    if (space == SplineSpace::World) {
        const Transform* t = transform();
        for (SplinePoint& p : out) {
            p.position = t->TransformPoint(p.position);
            p.normal = t->TransformDirection(p.normal);
        }
    }
}

void Spline::Fields(FieldVisitor& v) {
    Behaviour::Fields(v);
    v("points", points);
    // Reading replaces the points without going through SetPoints, so followers need the bump here
    // too.
    if (v.IsReading()) ++version_;
}
