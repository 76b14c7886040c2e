/*
 * Updates one rack slot, whose band, nail and copy are separate references.
 */
#include "puzzle/NailElasticLink.h"

#include "platform/core/Reflection.h"
#include "puzzle/Elastic.h"
#include "puzzle/HangingElastic.h"
#include "puzzle/Nail.h"

void NailElasticLink::RepositionHanging() {
    if (hangingElastic && nail) hangingElastic->HangOn(nail->transform());
}

void NailElasticLink::AssignNewElastic(Elastic* newElastic) {
    // Null leaves the slot unoccupied, yet it is not free while playingMatchAnimation is set.
    elastic = newElastic;
}

void NailElasticLink::Fields(FieldVisitor& v) {
    v("nail", nail);
    v("elastic", elastic);
    v("hangingElastic", hangingElastic);
    v("playingMatchAnimation", playingMatchAnimation);
}
