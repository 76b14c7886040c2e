// One colour group of a board template: the bands that were authored in one colour.
#pragma once

#include <vector>

#include "platform/core/Reflection.h"
#include "puzzle/Elastic.h"
#include "puzzle/ElasticData.h"

struct MatchingColorElasticGroup {
    // The bands of the group, in the order they were met when the groups were built.
    std::vector<Ref<Elastic>> matchingElastics;
    // The authored colour that identifies the group; shuffling leaves it as it is.
    Ref<ElasticData> data;

    void Fields(FieldVisitor& v) {
        v("matchingElastics", matchingElastics);
        v("data", data);
    }
};
