// The table of nail templates by nail kind, used by the board authoring tools.
#pragma once

#include <vector>

#include "platform/core/Asset.h"
#include "puzzle/ElasticType.h"
#include "puzzle/Nail.h"

// One row: a nail kind and its template.
struct NailPrefabData {
    NailType type = NailType::Basic;
    Ref<Nail> prefab;
    void Fields(FieldVisitor& v);
};

class NailsPrefabsData : public Asset {
  public:
    // The rows, in authored order.
    std::vector<NailPrefabData> prefabsData;

    // The template of the first row of that kind; null, with an error logged, when no row has it.
    Nail* GetPrefbFromType(NailType type);

    void Fields(FieldVisitor& v) override;
};
