// A band colour. Colour identity is asset identity: two bands share a colour exactly when their data
// refer to the same ElasticData.
#pragma once

#include <string>

#include "platform/core/Asset.h"
#include "platform/core/Math.h"
#include "platform/render/Material.h"

class ElasticData : public Asset {
  public:
    // Colour given to the particle effects of this band colour (touch burst, match burst).
    Color color = Color::white();
    // Material of a playable band of this colour and of its hanging copy.
    Ref<Material> elasticMaterial;
    // Material of a band of this colour while another band lies on it (unless the band is hidden).
    Ref<Material> darkenedElasticMaterial;
    // The colour-blind symbol of this colour: one glyph, distinct per colour of a palette.
    std::string symbol;

    void Fields(FieldVisitor& v) override;
};

// The colour asset of the basic band kind; adds nothing.
class BasicElasticData : public ElasticData {};

// Text form of a colour asset in messages: "Red (ElasticData)", or "null" for none.
std::string ToString(const ElasticData* data);
