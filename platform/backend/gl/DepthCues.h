// The geometry of the depth cues that renderers ask for, made on the CPU so that every band's cues go to
// the GPU in one batch. A tube's cue is a flat strip along it, lying just under its back, as wide as the
// tube plus a widening and shifted across the view: a shadow falls away from the key light, a rim sits
// round the outline. Straight runs of the tube become one piece of strip, so a cue has a few dozen
// triangles where the tube has hundreds. Each vertex's uv carries how squarely the tube faced the eye
// there (u: 1 along the middle, 0 at the edges) and the cue's softness (v): the renderer fades it out
// towards the edges. An upright shape (a pin) casts a streak for its shaft and a spot for its head, drawn
// with a soft dot texture.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/backend/gl/FlatVertex.h"
#include "platform/core/Math.h"

struct CueGeometry {
    std::vector<FlatVertex> vertices;
    std::vector<uint32_t> indices;
    void Clear() {
        vertices.clear();
        indices.clear();
    }
};

// How a tube's cue lies: pressed into a plane just under the tube's back (`plane`, its depth along toEye,
// the unit vector towards the viewer), shifted across the view, widened, its colour and softness.
struct TubeCue {
    Vector3 toEye;
    float plane = 0;
    Vector3 shift;
    float spread = 0;
    Color color;
    float softness = 1;
};

class DepthCues {
  public:
    // The smallest depth along toEye of the box's corners, placed by model.
    static float Back(Vector3 boundsMin, Vector3 boundsMax, const Matrix4x4& model, Vector3 toEye);

    // Replaces `out` with the cue of a tube given as its rings of `sides` vertices each (at least 3, as a
    // spline tube builds them; local to model), laid as `cue` says.
    static void PressTube(const std::vector<Vector3>& vertices, int sides, const Matrix4x4& model,
                          const TubeCue& cue, CueGeometry& out);

    // Adds the shadow of an upright shape standing along its own z axis (its box, placed by model): a
    // streak from its foot to where its top's shadow falls (`fall` across the view), lying at the foot,
    // and a spot there a little under its top. Quads with uv over the unit square.
    static void AddUprightShadow(Vector3 boundsMin, Vector3 boundsMax, const Matrix4x4& model, Vector3 toEye,
                                 Vector3 cameraRight, Vector3 cameraUp, Vector3 fall, Color shade,
                                 CueGeometry& out);

    // Appends `from` to `to`, its indices moved past what `to` held.
    static void Append(const CueGeometry& from, CueGeometry& to);
};
