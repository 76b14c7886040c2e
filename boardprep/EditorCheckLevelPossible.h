// Authoring data of a board's solvability check: the board's bands and the check's working lists. The
// check itself is an authoring tool; play never reads these.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/Component.h"
#include "puzzle/Elastic.h"

class EditorCheckLevelPossible : public Behaviour {
  public:
    // Every band of the board.
    std::vector<Ref<Elastic>> allElastics;
    // Working lists of the check.
    std::vector<Ref<Elastic>> elasticsOnTop;
    std::vector<Ref<Elastic>> holdingElastics;
    std::vector<Ref<Elastic>> startingPlayableElastics;
    std::vector<Ref<Elastic>> playedElastics;
    // The play orders tried so far.
    std::vector<std::vector<Ref<Elastic>>> pathsDone;
    // Holder nails the check assumes.
    int32_t amountOfNails = 7;
    // Bands cleared in the current try.
    int32_t elasticsCleared = 0;

    void Fields(FieldVisitor& v) override;
};
