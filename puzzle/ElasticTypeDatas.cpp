/*
 * Draws random colours from a palette without repetition, by choosing each time among the entries
 * that the caller does not yet own.
 */
#include "puzzle/ElasticTypeDatas.h"

#include <algorithm>

#include "kit/DebugsController.h"
#include "platform/core/Random.h"
#include "platform/core/Reflection.h"
#include "platform/core/TypeRegistry.h"

using Vek::DebugController::DebugsController;
using Vek::DebugController::DebugType;

REGISTER_ASSET(ElasticTypeDatas);

std::vector<Ref<ElasticData>> ElasticTypeDatas::GetAmountOfDatas(int amount) {
    std::vector<Ref<ElasticData>> result;
    // The list built so far serves as the owned list, which is what prevents repetition. A palette
    // of 3 different colours asked for 5 gives 3 colours and then 2 nulls, so the result still has
    // 5 entries.
    for (int i = 0; i < amount; ++i) result.push_back(GetRandomData(result));
    return result;
}

Ref<ElasticData> ElasticTypeDatas::GetRandomData(const std::vector<Ref<ElasticData>>& alreadyOwnedDatas) {
    std::vector<Ref<ElasticData>> candidates;
    for (const Ref<ElasticData>& data : elasticDatas) {
        // Compares references, so two assets that merely look alike count as different colours.
        bool owned = std::any_of(alreadyOwnedDatas.begin(), alreadyOwnedDatas.end(),
                                 [&](const Ref<ElasticData>& o) { return o == data; });
        if (!owned) candidates.push_back(data);
    }
    // Must return before the draw below, which has no valid index in an empty list.
    if (candidates.empty()) {
        DebugsController::Send(this,
                               "No more available datas!! The amount requested is too big. Failed process...",
                               DebugType::Normal);
        return nullptr;
    }
    return candidates[Random::Range(0, static_cast<int>(candidates.size()))];
}

void ElasticTypeDatas::Fields(FieldVisitor& v) {
    Asset::Fields(v);
    v("elasticDatas", elasticDatas, Ranges::NotEmpty);
}
