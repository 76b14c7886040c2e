// Authoring record: a colour and a count, for tallying bands per colour.
#pragma once

#include <cstdint>

#include "platform/core/Reflection.h"
#include "puzzle/ElasticData.h"

struct MatchingElasticData {
    // The colour tallied.
    Ref<ElasticData> data;
    // Bands of that colour.
    int32_t amount = 0;

    void Fields(FieldVisitor& v) {
        v("data", data);
        v("amount", amount);
    }
};
