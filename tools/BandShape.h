// The outline of an elastic band stretched around two to four nails: a loop that runs along the outside of
// the nails' convex hull at the wrap radius, as control points in up to four curve groups (one per nail,
// each ending where the next begins) and as a chain of touch segments along its straight runs.
#pragma once

#include <vector>

#include "platform/core/Math.h"
#include "tools/PlanarGeometry.h"

class BandShape {
  public:
    // How a loop is laid out.
    struct Style {
        // Distance from a nail's centre to the middle of the band going round it.
        float wrapRadius = 0.16f;
        // Largest turn between two control points going round a nail, in degrees.
        float cornerStep = 45.0f;
        // Largest gap between control points along a straight run (the curve smoothing keeps a run between
        // two points straight, so runs on a board need no points in between).
        float edgePointSpacing = 8.0f;
        // Longest touch segment, and the width of every segment.
        float segmentLength = 1.6f;
        float segmentWidth = 0.26f;
        // How far segments reach past the ends of a straight run, as a share of the wrap radius.
        float segmentEndReach = 0.6f;
    };

    // Control points of the loop, in loop order (anticlockwise), each listed once.
    std::vector<Vector2> points;
    // The curve groups as indices into points: group i runs along the straight from nail i and round nail
    // i + 1, and ends with the first point of the next group; the last group ends with the loop's first
    // point twice, so the joined line closes.
    std::vector<std::vector<int>> groups;
    // Touch segments along the straight runs.
    std::vector<PlanarBox> segments;

    // The loop around the nails, given anticlockwise as the corners of their convex hull (two nails: the
    // loop goes round both). Fewer than two nails give an empty shape.
    static BandShape AroundNails(const std::vector<Vector2>& hull, const Style& style);
};
