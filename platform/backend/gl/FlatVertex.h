// Vertex of the renderer's dynamic geometry (sprites, lines, particles, UI, text, depth cues): where it
// lies, a texture coordinate (or what the batch's texture mode reads there) and a colour.
#pragma once

#include "platform/core/Math.h"

struct FlatVertex {
    Vector3 position;
    Vector2 uv;
    Color color;
};
