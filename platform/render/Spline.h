// A spline component: an ordered list of points that other components follow (a tube mesh, a path).
// Points are kept in the object's local space, so the spline moves, turns and scales with its object.
#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

class FieldVisitor;

// One point of a spline. Besides the position, each point has a normal (the way "up" faces there), a
// size that scales whatever follows the spline at that point, and a colour.
struct SplinePoint {
    Vector3 position;
    Vector3 normal = Vector3::up();
    float size = 1.0f;
    Color color = Color::white();

    SplinePoint() = default;
    explicit SplinePoint(Vector3 p) : position(p) {}
    void Fields(FieldVisitor& v);
};

// Which space positions are given or wanted in.
enum class SplineSpace { World, Local };

class Spline : public Behaviour {
  public:
    // Replaces every point; positions and normals are read in the given space.
    void SetPoints(const std::vector<SplinePoint>& newPoints, SplineSpace space = SplineSpace::World);
    // Every point, with positions and normals in the given space.
    std::vector<SplinePoint> GetPoints(SplineSpace space = SplineSpace::World) const;
    // The same into `out`, replacing what it held: a list the caller keeps allocates nothing once grown.
    void GetPoints(std::vector<SplinePoint>& out, SplineSpace space = SplineSpace::World) const;
    int pointCount() const { return static_cast<int>(points.size()); }
    // Bumped on every SetPoints, so followers know when to rebuild.
    unsigned long version() const { return version_; }

    void Fields(FieldVisitor& v) override;

    // The points in local space, as stored.
    std::vector<SplinePoint> points;

  private:
    unsigned long version_ = 0;
};
