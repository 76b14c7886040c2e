/*
 * Decides whether a position can be won and turns a winning order into replay lines. Solve settles
 * finished positions and impossible counts first, then hands the start to a Search that keeps its
 * own board flags, cover counts and rack counts. Dfs takes ordered candidates from Moves, plays
 * each with Apply, recurses, and takes it back with Revert on failure; the path standing at a win
 * becomes the order. Script replays that order on a PlayModel to place the waits.
 */
#include "solver/Solver.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <unordered_set>

namespace {

// The search's own position: kept up to date move by move, so a move and its take-back are cheap.
class Search {
  public:
    Search(const PlayModel& start, const Solver::Options& options)
        : board_(start.Board()), options_(options), total_(static_cast<int>(board_.bands.size())) {
        const size_t n = board_.bands.size();
        onBoard_.assign(n, false);
        coverLeft_.assign(n, 0);
        rackCount_.assign(board_.colours.size(), 0);
        for (size_t b = 0; b < n; ++b) onBoard_[b] = start.OnBoard(static_cast<int>(b));
        // Counted for every band, even one off the board. Apply and Revert adjust these counts
        // through covers while they are built here from coveredBy, so the two lists must mirror
        // each other.
        for (size_t b = 0; b < n; ++b)
            for (int top : board_.bands[b].coveredBy)
                if (onBoard_[top]) ++coverLeft_[b];
        for (int copy : start.Rack()) ++rackCount_[board_.bands[copy].colour];
        rackSize_ = static_cast<int>(start.Rack().size());
        cleared_ = start.Cleared();
    }

    bool Run(std::vector<int>& order) {
        if (Dfs()) {
            order.assign(path_.begin(), path_.end());
            return true;
        }
        return false;
    }

    bool aborted = false;
    int64_t positions = 0;
    int64_t Dead() const { return static_cast<int64_t>(dead_.size()); }

  private:
    struct Undo {
        int band;
        int colour;
        int8_t countBefore;
        int rackBefore;
        int clearedBefore;
    };

    // Slot order is left out because matching depends only on the counts, and the cleared count
    // because it follows from the rest. With 10 bands and 5 colours the key has 2 + 2 bytes: band
    // 9 is bit 1 of byte 1, and colour 4 takes the low two bits of byte 3.
    std::string Key() const {
        // The bands on the board, and the copies of each colour on the rack (never more than two at rest).
        std::string key((onBoard_.size() + 7) / 8 + (rackCount_.size() + 3) / 4, '\0');
        for (size_t b = 0; b < onBoard_.size(); ++b)
            if (onBoard_[b]) key[b / 8] = static_cast<char>(key[b / 8] | (1 << (b % 8)));
        const size_t base = (onBoard_.size() + 7) / 8;
        for (size_t c = 0; c < rackCount_.size(); ++c)
            key[base + c / 4] = static_cast<char>(key[base + c / 4] | ((rackCount_[c] & 3) << (2 * (c % 4))));
        return key;
    }

    // Takes a band; false when the placement fills the rack without a match (the level is lost).
    bool Apply(int band, Undo& u) {
        u.band = band;
        u.colour = board_.bands[band].colour;
        u.countBefore = rackCount_[u.colour];
        u.rackBefore = rackSize_;
        u.clearedBefore = cleared_;
        onBoard_[band] = false;
        for (int under : board_.bands[band].covers) --coverLeft_[under];
        if (++rackCount_[u.colour] >= 3) {
            // The third copy was never added to rackSize_, so only the two before it come off: a
            // rack of 4 holding two reds drops to 2, while cleared_ rises by 3.
            rackSize_ -= rackCount_[u.colour] - 1;
            cleared_ += rackCount_[u.colour];
            rackCount_[u.colour] = 0;
            return true;
        }
        ++rackSize_;
        // With 5 slots a fourth copy is fine and a fifth unmatched one loses. The move stays
        // applied even on false, so the caller still has to Revert it.
        return rackSize_ < board_.rackSlots;
    }

    // Moves have to be reverted newest first, since the rack and cleared counts come back from a
    // snapshot.
    void Revert(const Undo& u) {
        onBoard_[u.band] = true;
        for (int under : board_.bands[u.band].covers) ++coverLeft_[under];
        rackCount_[u.colour] = u.countBefore;
        rackSize_ = u.rackBefore;
        cleared_ = u.clearedBefore;
    }

    std::vector<int> Moves() const {
        struct Scored {
            int band;
            int group;
            int freed;
        };
        std::vector<Scored> scored;
        auto onBoard = [this](int b) { return static_cast<bool>(onBoard_[b]); };
        for (size_t b = 0; b < onBoard_.size(); ++b) {
            if (!onBoard_[b] || coverLeft_[b] != 0) continue;
            // Only taps that take this very band: any other tap is another band's move, or a refusal.
            if (board_.Pick(static_cast<int>(b), onBoard) != static_cast<int>(b)) continue;
            const int count = rackCount_[board_.bands[b].colour];
            int freed = 0;
            // A count of 1 means this band is the last one lying on it, so taking it uncovers that
            // band.
            for (int under : board_.bands[b].covers)
                if (coverLeft_[under] == 1) ++freed;
            scored.push_back({static_cast<int>(b), count >= 2 ? 0 : count == 1 ? 1 : 2, freed});
        }
        // Group 0 completes a match, 1 makes a pair and 2 starts a colour. The stable sort leaves
        // ties in band order, so the same start gives the same search.
        std::stable_sort(scored.begin(), scored.end(), [](const Scored& a, const Scored& b) {
            return a.group != b.group ? a.group < b.group : a.freed > b.freed;
        });
        std::vector<int> moves;
        moves.reserve(scored.size());
        for (const Scored& s : scored) moves.push_back(s.band);
        return moves;
    }

    // Each level of recursion takes one more band, so the depth is bounded by the bands left on
    // the board. On a win the path is left in place for Run to copy.
    bool Dfs() {
        if (cleared_ == total_) return true;
        std::string key = Key();
        if (dead_.count(key)) return false;
        if (++positions > options_.maxPositions) {
            aborted = true;
            return false;
        }
        for (int band : Moves()) {
            Undo u;
            const bool alive = Apply(band, u);
            path_.push_back(band);
            if (alive && Dfs()) return true;
            path_.pop_back();
            Revert(u);
            // Giving up has to leave before the insert below: this position was not searched to
            // the end, so it is not proven lost.
            if (aborted) return false;
        }
        dead_.insert(std::move(key));
        return false;
    }

    const BoardModel& board_;
    const Solver::Options options_;
    const int total_;
    std::vector<char> onBoard_;
    std::vector<int> coverLeft_;
    std::vector<int8_t> rackCount_;
    int rackSize_ = 0;
    int cleared_ = 0;
    std::vector<int> path_;
    std::unordered_set<std::string> dead_;
};

// Why no order can win, when the counts alone show it; empty otherwise.
std::string ImpossibleReason(const PlayModel& start) {
    const BoardModel& board = start.Board();
    std::vector<int> left(board.colours.size(), 0);
    for (size_t b = 0; b < board.bands.size(); ++b)
        if (start.OnBoard(static_cast<int>(b))) ++left[board.bands[b].colour];
    // Copies on the rack count too, as a match can join them with bands from the board: 4 reds on
    // the board and 2 on the rack make 6, which passes, while 4 and 1 make 5 and fail.
    for (int copy : start.Rack()) ++left[board.bands[copy].colour];
    for (size_t c = 0; c < left.size(); ++c)
        if (left[c] % 3 != 0)
            return "colour " + board.colours[c] + " has " + std::to_string(left[c]) +
                   " bands left, not a multiple of three";

    // Peel off bands that can be uncovered: those with nothing left on them, then those whose every
    // coverer has been peeled. What remains lies under a ring of bands covering one another.
    const size_t n = board.bands.size();
    std::vector<int> coverLeft(n, 0);
    std::vector<int> ready;
    for (size_t b = 0; b < n; ++b) {
        if (!start.OnBoard(static_cast<int>(b))) continue;
        for (int top : board.bands[b].coveredBy)
            if (start.OnBoard(top)) ++coverLeft[b];
        if (coverLeft[b] == 0) ready.push_back(static_cast<int>(b));
    }
    std::vector<bool> peeled(n, false);
    while (!ready.empty()) {
        int b = ready.back();
        ready.pop_back();
        peeled[b] = true;
        for (int under : board.bands[b].covers)
            if (start.OnBoard(under) && --coverLeft[under] == 0) ready.push_back(under);
    }
    for (size_t b = 0; b < n; ++b) {
        if (!start.OnBoard(static_cast<int>(b))) continue;
        if (!peeled[b]) return "band " + board.bands[b].name + " can never be uncovered";
        if (board.bands[b].tapHits.empty()) return "band " + board.bands[b].name + " has no segment to tap";
    }
    return {};
}

}  // namespace

Solver::Result Solver::Solve(const PlayModel& start, const Options& options) {
    Result result;
    if (start.outcome() == PlayModel::Outcome::Won) {
        result.verdict = Verdict::Winnable;
        return result;
    }
    if (start.outcome() == PlayModel::Outcome::Lost) {
        result.verdict = Verdict::Unwinnable;
        result.reason = "the level is already lost";
        return result;
    }
    result.reason = ImpossibleReason(start);
    if (!result.reason.empty()) {
        result.verdict = Verdict::Unwinnable;
        return result;
    }
    Search search(start, options);
    const bool won = search.Run(result.order);
    result.positions = search.positions;
    result.deadPositions = search.Dead();
    // Without a win, a search that gave up proves nothing and gives Undecided; one that ran out of
    // moves is a proof and gives Unwinnable, with the reason left empty.
    result.verdict = won ? Verdict::Winnable : search.aborted ? Verdict::Undecided : Verdict::Unwinnable;
    if (result.verdict == Verdict::Undecided)
        result.reason = "gave up after " + std::to_string(options.maxPositions) + " positions";
    return result;
}

std::vector<std::string> Solver::Script(const PlayModel& start, const std::vector<int>& order,
                                        float settleSeconds) {
    // Waits are written in hundredths, rounded up, so a replay never taps early.
    char wait[48];
    // For 0.731 the ceiling of 73.1 is 74, written as 0.74. The subtraction keeps an excess of
    // less than 1e-6 of a hundredth from adding a whole one.
    std::snprintf(wait, sizeof wait, "wait %.2f",
                  std::ceil(static_cast<double>(settleSeconds) * 100.0 - 1e-6) / 100.0);
    // The order is replayed on a copy because only the rules can tell which taps complete a match;
    // start stays as it is.
    PlayModel play = start;
    std::vector<std::string> lines;
    for (int band : order) {
        lines.push_back("tapband " + play.Board().bands[band].name);
        if (play.TapBand(band).matched) lines.emplace_back(wait);
    }
    return lines;
}

const char* Solver::VerdictName(Verdict verdict) {
    switch (verdict) {
        case Verdict::Winnable:
            return "winnable";
        case Verdict::Unwinnable:
            return "unwinnable";
        case Verdict::Undecided:
            break;
    }
    return "undecided";
}
