// Authoring mark on a band: its colour is forced to overrideData while the board is built.
#pragma once

#include "platform/core/Component.h"
#include "puzzle/ElasticData.h"

class EditorElasticDataOverride : public Behaviour {
  public:
    // The colour the band is forced to.
    Ref<ElasticData> overrideData;

    void Fields(FieldVisitor& v) override;
};
