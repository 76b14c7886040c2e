/*
 * Finds a winning line of taps and marks its first band on the board. Start measures the board and
 * gives the priced button two callbacks: FindHint as the condition, which picks the band into
 * found_, and ShowHint as the action, which displays it. The line is kept in line_ between hints,
 * and the board's move and undo events shorten or drop it. FindHint has to succeed before ShowHint
 * has anything to show.
 */
#include "game/HintButton.h"

#include "device/RefusalNotice.h"
#include "platform/core/Reflection.h"
#include "platform/core/TypeRegistry.h"
#include "platform/render/Camera.h"
#include "puzzle/Elastic.h"
#include "puzzle/ElasticCollider.h"
#include "puzzle/GameEventsProvider.h"
#include "puzzle/GameStateProvider.h"
#include "puzzle/PrefabController.h"
#include "solver/LivePosition.h"
#include "solver/PlayModel.h"
#include "solver/Solver.h"

REGISTER_COMPONENT(HintButton);

void HintButton::Start() {
    Clear();
    // Measured while every band is on the board: the relations then hold for the whole level.
    if (PrefabController::Instance) model_ = std::make_unique<BoardModel>(BoardModel::Capture());
    // The callbacks hold this reference and test it first, since the events can fire after the
    // button is gone.
    Ref<HintButton> self(this);
    if (GameEventsProvider* events = GameEventsProvider::Instance.TryGet()) {
        events->OnElasticSelected.AddListener([self](Elastic* taken) {
            if (!self) return;
            self->Clear();
            self->Follow(taken);
        });
        // After an undo the kept line no longer starts from the position on the board, so the next
        // hint searches again.
        events->OnElasticUndo.AddListener([self](Elastic*) {
            if (!self) return;
            self->Clear();
            self->line_.clear();
        });
    }
    if (pricedButton) {
        pricedButton->Setup(
            [self] {
                if (self) self->ShowHint();
            },
            [self] { return self && self->FindHint(); });
        // A coin purchase only pays; the hint it bought is shown here. No hint: the message says why.
        pricedButton->OnPurchase.AddListener([self](bool bought) {
            if (!self) return;
            if (bought)
                self->ShowHint();
            else if (self->pricedButton && self->pricedButton->button)
                RefusalNotice::Refuse(self->pricedButton->button->activeButton.TryGet(), "");
        });
    }
}

bool HintButton::FindHint() {
    // Reset first, so a failed attempt cannot leave an earlier band for ShowHint to mark.
    found_ = nullptr;
    GameStateProvider* state = GameStateProvider::Instance.TryGet();
    PrefabController* board = PrefabController::Instance.TryGet();
    if (!model_ || !board || (state && state->CurrentGameState() != GameState::Play)) return false;
    if (!LivePosition::RackAtRest()) {
        if (message) message->text = "Wait for the rack to settle";
        return false;
    }
    // A line still being followed skips the solver, and its front is the next band to tap.
    if (line_.empty()) {
        PlayModel position(*model_);
        if (!LivePosition::Read(position).empty()) return false;
        Solver::Options options;
        options.maxPositions = searchBudget;
        const Solver::Result result = Solver::Solve(position, options);
        // Only a proven loss is told as having no moves left; a search that ends without a verdict
        // says that no hint was found in time.
        if (result.verdict != Solver::Verdict::Winnable || result.order.empty()) {
            if (message)
                message->text = result.verdict == Solver::Verdict::Unwinnable ? "No winning moves are left"
                                                                              : "No hint found in time";
            return false;
        }
        // Names are kept instead of model indices because moves and live bands are matched by
        // object name.
        for (int index : result.order) line_.push_back(model_->bands[index].name);
    }
    for (const Ref<Elastic>& band : board->prefabElastics)
        if (band && band->gameObject()->name == line_.front()) found_ = band;
    // The next band is not among the live ones, so the line is useless; dropping it makes the next
    // request search afresh.
    if (!found_) line_.clear();
    return static_cast<bool>(found_);
}

void HintButton::ShowHint() {
    Elastic* band = found_.TryGet();
    if (!band) return;
    // The target and message are set before the marker is tried, so both still work when there is
    // no marker or main camera.
    target_ = band;
    if (message) message->text = "Tap the marked band";
    Camera* camera = Camera::main();
    if (!marker || !camera) return;
    // The first collider is the same point the probe reports for a band; a band without one is
    // marked at its own transform.
    Transform* at = !band->colliders.empty() && band->colliders.front() ? band->colliders.front()->transform()
                                                                        : band->transform();
    marker->SetPosition(camera->WorldToScreenPoint(at->position()));
    marker->gameObject()->SetActive(true);
}

// With the line A, B, C, taking A leaves B, C and the next hint is B. Taking C, or a null band,
// empties the line.
void HintButton::Follow(const Elastic* taken) {
    if (!line_.empty() && taken && taken->gameObject()->name == line_.front())
        line_.erase(line_.begin());
    else
        line_.clear();
}

// Hides the hint but leaves line_ alone: the move listener calls this just before Follow, which
// still needs the line.
void HintButton::Clear() {
    target_ = nullptr;
    if (marker) marker->gameObject()->SetActive(false);
    if (message) message->text = "";
}

void HintButton::Fields(FieldVisitor& v) {
    Behaviour::Fields(v);
    v("pricedButton", pricedButton);
    v("marker", marker);
    v("message", message);
    v("searchBudget", searchBudget);
}
