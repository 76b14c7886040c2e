// A tube mesh extruded along a spline. Each channel carries a cross-section scale: x across the tube
// sideways, y across it along the points' normals (z, along the path, does not apply to a continuous
// tube). Along the tube the scale runs from the channel's minimum scale at the first point to its maximum
// scale at the last, times each point's size; a band sets both to one thickness.
//
// The tube is rebuilt on demand (when `geometry()` is read) after its spline's points, a channel's
// scale, the tube settings or the relative pose of the two objects changed.
#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/render/Spline.h"

class FieldVisitor;

class SplineMesh : public Behaviour {
  public:
    // Squared distance below which a new channel scale counts as the stored one and changes nothing.
    static constexpr float scaleTolerance = 9.99999944e-11f;

    // One cross-section scale of the tube.
    class Channel {
      public:
        Vector3 minScale() const { return minScale_; }
        Vector3 maxScale() const { return maxScale_; }
        // Stores the scale (and so reshapes the tube) unless it is within scaleTolerance of the stored one.
        void SetMinScale(Vector3 scale);
        void SetMaxScale(Vector3 scale);
        // Bumped on every stored change.
        unsigned long version() const { return version_; }
        void Fields(FieldVisitor& v);

      private:
        Vector3 minScale_ = Vector3::one();
        Vector3 maxScale_ = Vector3::one();
        unsigned long version_ = 0;
    };

    // The built tube, in the local space of this component's object.
    struct Geometry {
        std::vector<Vector3> vertices;
        std::vector<Vector3> normals;
        std::vector<int> triangles;  // three vertex indices per triangle
    };

    SplineMesh() : channels(1) {}

    // The channel at index; throws IndexOutOfRangeError when there is none.
    Channel& GetChannel(int index);
    int channelCount() const { return static_cast<int>(channels.size()); }

    // The tube for the current spline and scales, rebuilt first if anything it depends on changed. Empty
    // while there is no spline or it has fewer than two points.
    const Geometry& geometry();
    // Bumped on every rebuild, so a renderer knows when to upload again.
    unsigned long geometryVersion() const { return geometryVersion_; }

    void Fields(FieldVisitor& v) override;

    // The spline to follow; when unset, the spline on this object.
    Ref<Spline> spline;
    // The first channel carries the tube's cross-section scale.
    std::vector<Channel> channels;
    // Vertices around each ring (at least 3 are used).
    int sides = 8;
    // Radius of the tube at scale 1.
    float radius = 0.5f;

  private:
    Spline* FollowedSpline() const;
    bool Stale(const Spline* s) const;
    void Rebuild(const Spline* s);

    Geometry geometry_;
    // The followed points in this object's space, kept with their room between rebuilds.
    std::vector<SplinePoint> points_;
    unsigned long geometryVersion_ = 0;
    bool built_ = false;
    // What the last build was made from.
    const Spline* builtSpline_ = nullptr;
    unsigned long builtSplineVersion_ = 0;
    unsigned long builtChannelVersion_ = 0;
    unsigned long builtSplinePose_ = 0;
    unsigned long builtOwnPose_ = 0;
    int builtSides_ = 0;
    float builtRadius_ = 0;
    size_t builtChannelCount_ = 0;
};
