/*
 * Copies a capture of the running game into a PlayModel by matching band names against the model's
 * list. Board, rack and undo list are all translated to model indices first, and play is changed
 * by the single SetPosition call at the end, so a failed read leaves it as it was.
 */
#include "solver/LivePosition.h"

#include "puzzle/BoardPosition.h"
#include "puzzle/Elastic.h"
#include "puzzle/UndoController.h"

std::string LivePosition::Read(PlayModel& play) {
    const BoardModel& model = play.Board();
    const BoardPosition position = BoardPosition::Capture(false);
    if (position.bands.empty()) return "no board is being played";
    std::vector<bool> onBoard(model.bands.size(), true);
    // Holds the first unmatched name; the loops run on, and the check after them returns it.
    std::string error;
    auto index = [&](const std::string& name) {
        const int i = model.BandIndex(name);
        if (i < 0 && error.empty()) error = "band " + name + " is not on the board's list";
        return i;
    };
    for (const BoardPosition::Band& band : position.bands)
        if (const int i = index(band.name); i >= 0) onBoard[i] = band.onBoard;
    std::vector<int> rack, played;
    for (const BoardPosition::Slot& slot : position.rack) {
        if (!slot.occupied) continue;
        // A negative band would index outside position.bands below, so the read stops here.
        if (slot.band < 0) return "a copy on the rack is of no band on the board's list";
        if (const int i = index(position.bands[slot.band].name); i >= 0) rack.push_back(i);
    }
    if (UndoController* undo = UndoController::Instance.TryGet())
        for (const Ref<Elastic>& band : undo->elasticsPlayed)
            if (band)
                if (const int i = index(band->gameObject()->name); i >= 0) played.push_back(i);
    if (!error.empty()) return error;
    PlayModel::Outcome outcome = PlayModel::Outcome::Playing;
    if (position.state == GameState::Fail) outcome = PlayModel::Outcome::Lost;
    if (position.state == GameState::End) outcome = PlayModel::Outcome::Won;
    // The count outranks the state: with 12 bands and 12 cleared the outcome is Won even if the
    // state is not End.
    if (position.cleared >= static_cast<int>(model.bands.size())) outcome = PlayModel::Outcome::Won;
    play.SetPosition(onBoard, rack, played, position.cleared, outcome);
    return {};
}

bool LivePosition::RackAtRest() {
    const BoardPosition position = BoardPosition::Capture(false);
    if (!position.pendingMatches.empty()) return false;
    for (const BoardPosition::Slot& slot : position.rack)
        if (slot.clearing || slot.claimed) return false;
    return true;
}
