// Board analysis: which bands lie on a band, directly or through a chain of bands.
#pragma once

#include <vector>

#include "puzzle/Elastic.h"

struct ElasticsOnTopData {
    // The band examined.
    Ref<Elastic> elastic;
    // Bands found over it, each once, in the order the walk found them.
    std::vector<Ref<Elastic>> elasticsOnTop;

    // Walks from the examined band (see GetElasticsOnTopOfElastics).
    void GetAllElasticsOnTop(const std::vector<Ref<Elastic>>& playedElastics);
    // Appends every band lying on the given band directly or through a chain, each once, not looking
    // past bands already played.
    void GetElasticsOnTopOfElastics(Elastic* band, const std::vector<Ref<Elastic>>& playedElastics);
    // The highest (greatest world z) uncovered band among those found, or the examined band itself.
    Elastic* GetFurthestPlayableElastic();

    void Fields(FieldVisitor& v);
};
