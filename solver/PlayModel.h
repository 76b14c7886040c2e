// The rules of play over a BoardModel, compact enough for a search: which bands are on the board, the
// rack's copies in slot order, the bands that can be undone, the cleared count and the outcome.
//
// Taps are taken to be spaced so that every match has finished animating before the next tap (the rack
// is at rest between moves), and so has the shake of a refused band (which moves its segments for a
// moment), which is how the solver plays and how its lines are spaced. At rest the
// rack holds each colour's copies side by side at the front, never three of one colour:
//   - a tap touches what the touch picker would pick over the band's first segment: the nearest
//     uncovered segment, else the highest covered one;
//   - a covered band refuses; a playable band with room on the rack leaves the board and its copy
//     hangs right after its colour's copies, or in the first free slot;
//   - the third copy of a colour clears exactly those three; clearing the board's last bands wins;
//   - a placement that fills the rack without a match loses; after the outcome taps do nothing;
//   - undo puts back the latest band whose copy still hangs (also after a loss, which stays a loss).
#pragma once

#include <vector>

#include "solver/BoardModel.h"

class PlayModel {
  public:
    enum class Outcome { Playing, Won, Lost };

    // What a tap did.
    enum class TapResult {
        // The level is over, or the tap reached no segment.
        Nothing,
        // The touched band is covered: the refusal.
        Refused,
        // The touched band is playable but the rack is full.
        RackFull,
        // The touched band left the board.
        Taken,
    };

    struct Tap {
        TapResult result = TapResult::Nothing;
        // The band the picker touched, or -1.
        int band = -1;
        // The placement completed three of its colour.
        bool matched = false;
    };

    // Every band on the board, an empty rack.
    explicit PlayModel(const BoardModel& board);
    // The model keeps a reference to its board: a temporary board would leave it dangling.
    explicit PlayModel(BoardModel&&) = delete;

    // A tap over the band's first segment.
    Tap TapBand(int band);
    // Puts back the latest band whose copy hangs on the rack; false when there is none.
    bool Undo();

    // The band a tap over this band's first segment touches now, or -1.
    int Pick(int band) const;
    bool OnBoard(int band) const { return onBoard_[band]; }
    // On the board with another band on the board lying on it.
    bool Covered(int band) const;
    // On the board and not covered.
    bool Playable(int band) const { return onBoard_[band] && !Covered(band); }
    // The band whose copy hangs in each occupied slot, in slot order.
    const std::vector<int>& Rack() const { return rack_; }
    // Bands taken and not cleared, oldest first.
    const std::vector<int>& Played() const { return played_; }
    Outcome outcome() const { return outcome_; }
    int Cleared() const { return cleared_; }
    const BoardModel& Board() const { return *board_; }

    // Sets a position directly (a live game's, read at rest): bands off the board, the rack's copies in
    // slot order, the undo list and the cleared count. The outcome follows from them and the given flag.
    void SetPosition(const std::vector<bool>& onBoard, const std::vector<int>& rack,
                     const std::vector<int>& played, int cleared, Outcome outcome);

  private:
    void Place(int band, Tap& tap);

    const BoardModel* board_;
    std::vector<bool> onBoard_;
    std::vector<int> rack_;
    std::vector<int> played_;
    int cleared_ = 0;
    Outcome outcome_ = Outcome::Playing;
};
