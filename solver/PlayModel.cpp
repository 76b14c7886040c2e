/*
 * Plays taps by keeping the board flags, the rack, the undo list and the cleared count in step.
 * TapBand resolves the touched band, rejects what cannot be taken, then hands the copy to Place,
 * which decides matches, wins and losses. Undo reverses a placement that has not been matched, and
 * SetPosition replaces the whole state without checking it.
 */
#include "solver/PlayModel.h"

#include <algorithm>

namespace {
// Three copies of one colour match.
constexpr int MatchSize = 3;
}  // namespace

PlayModel::PlayModel(const BoardModel& board) : board_(&board), onBoard_(board.bands.size(), true) {}

bool PlayModel::Covered(int band) const {
    if (!onBoard_[band]) return false;
    for (int top : board_->bands[band].coveredBy)
        if (onBoard_[top]) return true;
    return false;
}

int PlayModel::Pick(int band) const {
    return board_->Pick(band, [this](int b) { return static_cast<bool>(onBoard_[b]); });
}

PlayModel::Tap PlayModel::TapBand(int band) {
    Tap tap;
    if (outcome_ != Outcome::Playing) return tap;
    tap.band = Pick(band);
    if (tap.band < 0) return tap;
    if (Covered(tap.band)) {
        tap.result = TapResult::Refused;
        return tap;
    }
    // A placement that fills the rack without a match ends play, so with at least one slot a full
    // rack while still Playing can only come from SetPosition.
    if (static_cast<int>(rack_.size()) >= board_->rackSlots) {
        tap.result = TapResult::RackFull;
        return tap;
    }
    tap.result = TapResult::Taken;
    onBoard_[tap.band] = false;
    played_.push_back(tap.band);
    Place(tap.band, tap);
    return tap;
}

void PlayModel::Place(int band, Tap& tap) {
    const int colour = board_->bands[band].colour;
    auto sameColour = [&](int other) { return board_->bands[other].colour == colour; };
    // Right after the run of its colour's copies, else in the first free slot (the end: the rack is
    // compact).
    auto run = std::find_if(rack_.begin(), rack_.end(), sameColour);
    // With no copy of the colour, run is already the end and so is this. Colours R R B with a new
    // R: run is slot 0, end is slot 2, and the rack becomes R R R B.
    auto end = std::find_if_not(run, rack_.end(), sameColour);
    rack_.insert(run == rack_.end() ? rack_.end() : end, band);

    if (std::count_if(rack_.begin(), rack_.end(), sameColour) >= MatchSize) {
        // A match clears exactly the three copies that made it; at rest there are never more.
        tap.matched = true;
        int taken = 0;
        std::erase_if(rack_, [&](int copy) {
            if (taken == MatchSize || !sameColour(copy)) return false;
            ++taken;
            // A cleared band leaves the undo list too, or Undo would put it back on the board
            // while it still counts as cleared.
            if (auto it = std::find(played_.begin(), played_.end(), copy); it != played_.end())
                played_.erase(it);
            ++cleared_;
            return true;
        });
        if (cleared_ == static_cast<int>(board_->bands.size())) outcome_ = Outcome::Won;
    } else if (static_cast<int>(rack_.size()) >= board_->rackSlots) {
        outcome_ = Outcome::Lost;
    }
}

bool PlayModel::Undo() {
    if (played_.empty()) return false;
    const int band = played_.back();
    played_.pop_back();
    onBoard_[band] = true;
    std::erase(rack_, band);
    return true;
}

void PlayModel::SetPosition(const std::vector<bool>& onBoard, const std::vector<int>& rack,
                            const std::vector<int>& played, int cleared, Outcome outcome) {
    onBoard_ = onBoard;
    onBoard_.resize(board_->bands.size(), true);
    rack_ = rack;
    played_ = played;
    cleared_ = cleared;
    outcome_ = outcome;
}
