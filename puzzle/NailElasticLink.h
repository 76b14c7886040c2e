// One slot of the holder rack: a holder nail, the board band whose copy hangs there and the copy itself.
#pragma once

#include "platform/core/Object.h"

class Elastic;
class HangingElastic;
class Nail;
class FieldVisitor;

struct NailElasticLink {
    // The holder nail; fixed for the life of the slot.
    Ref<Nail> nail;
    // The board band whose copy hangs here; empty when the slot holds no band.
    Ref<Elastic> elastic;
    // The copy hanging here.
    Ref<HangingElastic> hangingElastic;
    // The copy here belongs to a match that is being cleared; travels with the copy.
    bool playingMatchAnimation = false;

    // Holds a band (a destroyed band counts as none).
    bool IsOccupied() const { return static_cast<bool>(elastic); }
    // Holds no band and is not being cleared.
    bool IsFree() const { return !elastic && !playingMatchAnimation; }

    // Puts the copy at the nail's world position, at once.
    void RepositionHanging();
    // Sets the band of the slot.
    void AssignNewElastic(Elastic* newElastic);

    void Fields(FieldVisitor& v);
};
