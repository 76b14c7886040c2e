// The lose panel's rescue, sold for coins by a priced button: the last three moves are taken back, as
// undos would take them (the bands back on the board, their copies off the rack), and the level is played
// on. Every colour keeps all its bands, so the level can still be won or lost as before.
//
// It is offered only where it can help: once the rack is at rest after the loss, the solver searches the
// position the rescue would leave within a bounded number of positions; a proof that every line from
// there loses hides the offer (a search that runs out of budget leaves it, since it may help).
#pragma once

#include <cstdint>
#include <memory>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "puzzle/IPowerup.h"
#include "solver/BoardModel.h"

class ContinuePowerup : public Behaviour, public IPowerup {
  public:
    // Moves taken back per rescue.
    int32_t movesTakenBack = 3;
    // Positions one check may search.
    int64_t searchBudget = 5000;
    // Shown while the rescue is offered, and instead of it when it cannot help.
    Ref<GameObject> offer;
    Ref<GameObject> noRescue;

    // Measures the board while every band is on it.
    void Start() override;
    // Judges each loss once its rack is at rest, and shows the offer or the note.
    void Update() override;

    // A failed level whose rescue was judged able to help.
    bool CanUse() const override;
    // Takes the moves back and plays the level on.
    bool Use() override;

    void Fields(FieldVisitor& v) override;

  private:
    enum class Verdict { Unjudged, Helps, CannotHelp };

    Verdict Judge();
    void ShowVerdict();

    std::unique_ptr<BoardModel> model_;
    Verdict verdict_ = Verdict::Unjudged;
};
