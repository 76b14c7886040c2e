/*
 * Keeps one rack slot's copy on its nail and changes the slot's band.
 */
#include "puzzle/NailElasticLink.h"

#include "platform/Reflection.h"
#include "puzzle/Elastic.h"
#include "puzzle/HangingElastic.h"
#include "puzzle/Nail.h"

void NailElasticLink::RepositionHanging() {
    if (hangingElastic && nail) hangingElastic->transform()->SetPosition(nail->transform()->position());
}

void NailElasticLink::AssignNewElastic(Elastic* newElastic) {
    // Only the band changes; the hanging copy and the match flag stay as they are, so the caller
    // updates those itself.
    elastic = newElastic;
}

void NailElasticLink::Fields(FieldVisitor& v) {
    v("nail", nail);
    v("elastic", elastic);
    v("hangingElastic", hangingElastic);
    v("playingMatchAnimation", playingMatchAnimation);
}
