// Authoring record: the bands of a board that share one covering count.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/Reflection.h"
#include "puzzle/Elastic.h"

struct ElasticsBlockingData {
    // The covering count shared by the entry's bands.
    int32_t amount = 0;
    // The bands with that count.
    std::vector<Ref<Elastic>> elasticsMatchingAmount;

    void Fields(FieldVisitor& v) {
        v("amount", amount);
        v("elasticsMatchingAmount", elasticsMatchingAmount);
    }
};
