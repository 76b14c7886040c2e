// Turns a board that was beaten before: a further quarter turn about z for every completion, counted per
// board (modulo four) in the settings store under "BEATEN_" + the board object's name.
#pragma once

#include <cstdint>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Transform.h"
#include "puzzle/GameStateProvider.h"

class PrefabLevelRotator : public Behaviour {
  public:
    // The part of the board that is turned.
    Ref<Transform> rotatingTransform;
    // Name of the object carrying the rotator, taken when the board is turned; forms the stored key.
    std::string prefabName;
    // Completions of this board modulo four, as last read or written.
    int32_t timesBeaten = 0;

    // Counts completions from the first frame on.
    void Start() override;

    // Reads the stored count and sets the world rotation of rotatingTransform to count × 90° about z
    // (board preparation calls it once per creation).
    void Rotate();
    // On End, advances the count (3 wraps to 0) and stores it; other states do not count. The board on
    // screen stays as it is: the new count shows at the next creation.
    void IncreaseTimesBeaten(GameState newState);

    void Fields(FieldVisitor& v) override;
};
