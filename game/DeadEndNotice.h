// Tells the player when the level can no longer be won. After each move, once the rack is at rest, the
// solver searches from the live position within a bounded number of positions; only a proof that every
// line loses shows the notice (a search that runs out of budget says nothing, so a warning is never
// false). The notice offers the scene's own undo (its uses and price hold) and a retry; an undo hides it.
#pragma once

#include <cstdint>
#include <memory>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "solver/BoardModel.h"

class DeadEndNotice : public Behaviour {
  public:
    // The notice (hidden until a dead end is proven) and its undo button, which clicks sceneUndo.
    Ref<GameObject> panel;
    Ref<Button> undoButton;
    Ref<Button> sceneUndo;
    // Positions one check may search; a check that would need more stays silent.
    int64_t searchBudget = 5000;

    // Measures the board, listens to moves and undos, and wires the undo button.
    void Start() override;
    // Checks the position after a move once the rack is at rest.
    void Update() override;
    bool Shown() const;

    void Fields(FieldVisitor& v) override;

  private:
    void Show(bool shown);

    std::unique_ptr<BoardModel> model_;
    bool moved_ = false;
};
