/*
 * Searches the live position after moves and undos, and shows or hides the panel by the result.
 * The event listeners only set moved_, and Update does the search later, so several events before
 * the rack rests cost one search. An undo also hides the panel at once, since the old proof no
 * longer fits the board.
 */
#include "game/DeadEndNotice.h"

#include "device/RefusalNotice.h"
#include "platform/core/Reflection.h"
#include "platform/core/TypeRegistry.h"
#include "puzzle/GameEventsProvider.h"
#include "puzzle/GameStateProvider.h"
#include "puzzle/PrefabController.h"
#include "solver/LivePosition.h"
#include "solver/PlayModel.h"
#include "solver/Solver.h"

REGISTER_COMPONENT(DeadEndNotice);

void DeadEndNotice::Start() {
    Show(false);
    // Measured while every band is on the board: the relations then hold for the whole level.
    if (PrefabController::Instance) model_ = std::make_unique<BoardModel>(BoardModel::Capture());
    Ref<DeadEndNotice> self(this);
    if (GameEventsProvider* events = GameEventsProvider::Instance.TryGet()) {
        events->OnElasticSelected.AddListener([self](Elastic*) {
            if (self) self->moved_ = true;
        });
        events->OnElasticUndo.AddListener([self](Elastic*) {
            if (!self) return;
            self->Show(false);
            self->moved_ = true;
        });
    }
    if (undoButton)
        undoButton->onClick.AddListener([self] {
            if (!self || !self->sceneUndo) return;
            // The game's undo shows its affordable look only while a freebie or the balance covers it.
            if (!self->sceneUndo->gameObject()->activeInHierarchy())
                RefusalNotice::Refuse(self->undoButton.TryGet(), RefusalNotice::NotEnoughCoins);
            else
                self->sceneUndo->Click();
        });
}

void DeadEndNotice::Update() {
    // These early returns, and the one for the game state below, leave moved_ set, so a check is
    // put off and not lost.
    if (!moved_ || !model_ || model_->bands.empty() || !LivePosition::RackAtRest()) return;
    GameStateProvider* state = GameStateProvider::Instance.TryGet();
    if (state && state->CurrentGameState() != GameState::Play) return;
    moved_ = false;
    PlayModel position(*model_);
    if (!LivePosition::Read(position).empty()) return;
    Solver::Options options;
    options.maxPositions = searchBudget;
    // Any verdict but Unwinnable hides the panel, so this call also withdraws a notice from an
    // earlier check. When Read gives a non-empty result, this line is not reached and the panel
    // stays as it was.
    Show(Solver::Solve(position, options).verdict == Solver::Verdict::Unwinnable);
}

bool DeadEndNotice::Shown() const {
    return panel && panel->activeSelf();
}

void DeadEndNotice::Show(bool shown) {
    if (panel) panel->SetActive(shown);
}

void DeadEndNotice::Fields(FieldVisitor& v) {
    Behaviour::Fields(v);
    v("panel", panel);
    v("undoButton", undoButton);
    v("sceneUndo", sceneUndo);
    v("searchBudget", searchBudget);
}
