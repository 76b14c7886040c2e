/*
 * Gathers the bands that cover one band by following the cover upwards depth first, then picks one
 * that can be taken now. The pick reads the list the walk filled, so the walk has to run first.
 */
#include "puzzle/ElasticsOnTopData.h"

#include <algorithm>

#include "platform/core/Reflection.h"

namespace {
bool Holds(const std::vector<Ref<Elastic>>& list, const Elastic* band) {
    return std::any_of(list.begin(), list.end(), [&](const Ref<Elastic>& e) { return e.Raw() == band; });
}
}  // namespace

void ElasticsOnTopData::GetAllElasticsOnTop(const std::vector<Ref<Elastic>>& playedElastics) {
    if (elastic) GetElasticsOnTopOfElastics(elastic.Get(), playedElastics);
}

void ElasticsOnTopData::GetElasticsOnTopOfElastics(Elastic* band,
                                                   const std::vector<Ref<Elastic>>& playedElastics) {
    for (Elastic* onTop : band->GetElasticsOnTop()) {
        // A played band ends its branch: bands reachable only through it are not collected.
        if (Holds(playedElastics, onTop)) continue;
        // The list doubles as the visited set, so a band reached by two chains is added once and
        // the recursion ends.
        if (Holds(elasticsOnTop, onTop)) continue;
        elasticsOnTop.push_back(onTop);
        GetElasticsOnTopOfElastics(onTop, playedElastics);
    }
}

Elastic* ElasticsOnTopData::GetFurthestPlayableElastic() {
    // The examined band is also the height to beat, and is returned even when covered if no
    // uncovered band lies higher.
    Elastic* choice = elastic.TryGet();
    for (const Ref<Elastic>& candidate : elasticsOnTop) {
        if (!candidate || candidate->IsBehindElastic()) continue;
        if (!choice || candidate->transform()->position().z > choice->transform()->position().z)
            choice = candidate.Get();
    }
    return choice;
}

void ElasticsOnTopData::Fields(FieldVisitor& v) {
    v("elastic", elastic);
    v("elasticsOnTop", elasticsOnTop);
}
