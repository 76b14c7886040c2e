// Authoring record: how many bands were handed one colour so far.
#pragma once

#include <cstdint>

#include "platform/core/Reflection.h"
#include "puzzle/ElasticData.h"

struct ElasticColorDataAssignedTracker {
    // Bands given this colour so far.
    int32_t amountAssigned = 0;
    // The colour tracked.
    Ref<ElasticData> data;

    void Fields(FieldVisitor& v) {
        v("amountAssigned", amountAssigned);
        v("data", data);
    }
};
