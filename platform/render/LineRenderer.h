// Draws a polyline through a list of points with a width that runs from startWidth to endWidth.
#pragma once

#include <vector>

#include "platform/render/Renderer.h"

class LineRenderer : public Renderer {
  public:
    // The points, in world space when useWorldSpace, else in this object's local space.
    std::vector<Vector3> positions;
    float startWidth = 1.0f;
    float endWidth = 1.0f;
    float widthMultiplier = 1.0f;
    Color startColor = Color::white();
    Color endColor = Color::white();
    bool useWorldSpace = true;
    // Joins the last point back to the first.
    bool loop = false;

    int positionCount() const { return static_cast<int>(positions.size()); }
    // Resizes the list; new points are (0, 0, 0).
    void SetPositionCount(int count);
    // Throws IndexOutOfRangeError outside 0..positionCount-1.
    void SetPosition(int index, Vector3 position);
    Vector3 GetPosition(int index) const;
    // Replaces every point.
    void SetPositions(const std::vector<Vector3>& points) { positions = points; }

    void Fields(FieldVisitor& v) override;
};
