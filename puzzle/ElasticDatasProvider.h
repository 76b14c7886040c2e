// The palettes of every band kind, with each kind's band template.
#pragma once

#include <vector>

#include "platform/core/Asset.h"
#include "puzzle/ElasticType.h"
#include "puzzle/ElasticTypeDatas.h"

class Elastic;

// One row: a band kind, its palette and its template.
struct ElasticTypeLink {
    ElasticType type = ElasticType::Basic;
    Ref<ElasticTypeDatas> datas;
    Ref<Elastic> elasticPrefab;
    void Fields(FieldVisitor& v);
};

class ElasticDatasProvider : public Asset {
  public:
    // The rows, in authored order.
    std::vector<ElasticTypeLink> links;

    // The first row of that kind; null, with a message, when no row has it.
    ElasticTypeLink* GetElasticTypeLinkFromType(ElasticType type);

    void Fields(FieldVisitor& v) override;
};
