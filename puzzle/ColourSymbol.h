// Colour-blind symbols: a small shape per colour drawn on each band and on its copy on the rack, so that
// telling colour groups apart never depends on hue alone. Off unless the player switches them on.
#pragma once

#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/render/TextMesh.h"
#include "puzzle/ElasticData.h"

class ColourSymbol {
  public:
    // Symbols are drawn; shared by every band and copy, set by the game's setting.
    static inline bool shown = false;

    // Shows the colour's symbol in a label under parent at a point of the parent's space, upright and
    // facing the viewer, or hides it: hidden when symbols are off, the colour has none or `visible` is
    // false. The label is made on first need.
    static void Show(Ref<TextMesh>& label, GameObject* parent, Vector3 localAt, const ElasticData* data,
                     bool visible);
};
