// Remembers, in order, the bands the player took off the board that have not been cleared yet, and puts
// the most recent one back on undo (which takes its copy off the rack and refreshes the board).
#pragma once

#include <functional>
#include <vector>

#include "kit/SceneSingleton.h"
#include "platform/core/Object.h"

class Elastic;

class UndoController : public Vek::SceneSingleton<UndoController> {
  public:
    // Tells the level catalogue that an undo happened (its undo analytics event). Installed by the level
    // flow; while empty an undo reports nothing.
    static inline std::function<void()> reportUndo;

    // Bands taken off the board and not yet cleared, oldest first.
    std::vector<Ref<Elastic>> elasticsPlayed;

    // The most recent band that can be undone; null when there is none. A band the engine has destroyed
    // counts as absent.
    Elastic* lastElasticPlayed() const;
    // True when a band can be undone.
    bool CanUndo() const;

    // Listens to cleared bands, then to selected ones.
    void Start() override;

    // Puts the most recent band back on the board, plays the soft haptic and reports the undo; nothing
    // when there is nothing to undo.
    void UndoLastMove();
    // Puts the most recent band back on the board with no haptic and no undo report, for a move taken
    // back on the game's behalf; false when there is nothing to undo.
    bool TakeBackLastMove();
    // Records a band taken off the board (the selection's first step).
    void AddMoveToList(Elastic* elastic);
    // Drops the latest record of a band put back on the board, by whatever undid it (an undo step).
    void ForgetMove(Elastic* elastic);
    // Forgets a band whose match is being cleared, so it can no longer be undone (listener of
    // OnElasticCleared).
    void RemoveClearedElasticFromList(Elastic* elastic);

    void Fields(FieldVisitor& v) override;
};
