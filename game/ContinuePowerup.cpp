/*
 * Judges after a loss whether taking moves back could still lead to a win, and takes them back on
 * request. Update moves verdict_ from Unjudged to an answer, ShowVerdict mirrors it on the two
 * scene objects, and CanUse relies on it. Judge plays the rescue through on a PlayModel, while Use
 * carries it out on the live board and then hands over to the level manager.
 */
#include "game/ContinuePowerup.h"

#include <vector>

#include "levels/LevelManager.h"
#include "levels/LevelSettings.h"
#include "platform/core/Reflection.h"
#include "platform/core/TypeRegistry.h"
#include "puzzle/ElasticsController.h"
#include "puzzle/GameStateProvider.h"
#include "puzzle/PrefabController.h"
#include "puzzle/UndoController.h"
#include "solver/LivePosition.h"
#include "solver/PlayModel.h"
#include "solver/Solver.h"

REGISTER_COMPONENT(ContinuePowerup);

namespace {
bool Failed() {
    const GameStateProvider* state = GameStateProvider::Instance.TryGet();
    return state && state->CurrentGameState() == GameState::Fail;
}
}  // namespace

void ContinuePowerup::Start() {
    if (PrefabController::Instance) model_ = std::make_unique<BoardModel>(BoardModel::Capture());
    ShowVerdict();
}

void ContinuePowerup::Update() {
    if (!Failed()) {
        if (verdict_ != Verdict::Unjudged) {
            verdict_ = Verdict::Unjudged;
            ShowVerdict();
        }
        return;
    }
    // A verdict stands until the level leaves the Fail state, so the solver runs once per loss and
    // not on each frame. While the rack still moves, both objects stay hidden.
    if (verdict_ != Verdict::Unjudged || !LivePosition::RackAtRest()) return;
    verdict_ = Judge();
    ShowVerdict();
}

ContinuePowerup::Verdict ContinuePowerup::Judge() {
    const UndoController* undo = UndoController::Instance.TryGet();
    if (!undo || !undo->CanUndo()) return Verdict::CannotHelp;
    // Without a model of the board nothing can be proven: the rescue may help.
    if (!model_ || model_->bands.empty()) return Verdict::Helps;
    // The rack may have grown by extra nails since the board was measured.
    if (const ElasticsController* rack = ElasticsController::Instance.TryGet())
        model_->rackSlots = static_cast<int>(rack->links.size());
    PlayModel position(*model_);
    if (!LivePosition::Read(position).empty()) return Verdict::Helps;
    // Undo returning false ends the loop early: with movesTakenBack at 3 and two moves played, it
    // stops after the second.
    for (int32_t taken = 0; taken < movesTakenBack && position.Undo();) ++taken;
    std::vector<bool> onBoard(model_->bands.size());
    for (size_t band = 0; band < onBoard.size(); ++band)
        onBoard[band] = position.OnBoard(static_cast<int>(band));
    // The position was read from a lost level, so the outcome is set to Playing for the search;
    // board, rack and tallies stay as the undos left them.
    position.SetPosition(onBoard, position.Rack(), position.Played(), position.Cleared(),
                         PlayModel::Outcome::Playing);
    Solver::Options options;
    options.maxPositions = searchBudget;
    return Solver::Solve(position, options).verdict == Solver::Verdict::Unwinnable ? Verdict::CannotHelp
                                                                                   : Verdict::Helps;
}

void ContinuePowerup::ShowVerdict() {
    if (offer) offer->SetActive(verdict_ == Verdict::Helps);
    if (noRescue) noRescue->SetActive(verdict_ == Verdict::CannotHelp);
}

bool ContinuePowerup::CanUse() const {
    // The verdict dates from an earlier Update, so the state and the undo are asked again at the
    // moment of use.
    return verdict_ == Verdict::Helps && Failed() && UndoController::Instance &&
           UndoController::Instance->CanUndo();
}

bool ContinuePowerup::Use() {
    LevelSettings* settings = LevelSettings::Instance.TryGet();
    LevelManager* manager = settings ? settings->GetLevelManager() : nullptr;
    // Without a manager to play the level on, taking moves back would leave a level that cannot end.
    if (!manager || !CanUse()) return false;
    // Uses the same limit as Judge, because the verdict holds only for the position reached by
    // that many undos.
    for (int32_t taken = 0; taken < movesTakenBack && UndoController::Instance->TakeBackLastMove();) ++taken;
    return manager->LevelContinued();
}

void ContinuePowerup::Fields(FieldVisitor& v) {
    Behaviour::Fields(v);
    v("movesTakenBack", movesTakenBack, FieldRange{0, 100});
    v("searchBudget", searchBudget);
    v("offer", offer);
    v("noRescue", noRescue);
}
