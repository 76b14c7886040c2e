// Authoring record: a board nail and the number of bands attached to it.
#pragma once

#include <cstdint>

#include "platform/core/Reflection.h"
#include "puzzle/Nail.h"

struct NailSetupData {
    // The nail.
    Ref<Nail> nailScript;
    // Bands attached to it.
    int32_t elasticsConnected = 0;

    void Fields(FieldVisitor& v) {
        v("nailScript", nailScript);
        v("elasticsConnected", elasticsConnected);
    }
};
