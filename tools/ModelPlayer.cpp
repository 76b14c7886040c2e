#include "tools/ModelPlayer.h"

#include <algorithm>
#include <map>
#include <string>
#include <tuple>

namespace {
constexpr int MatchSize = 3;

// How a tap leaves the rack, best first.
enum Tier { Completes, SetsUpThree, Safe, Tight, Loses };

// The position as the player remembers it: the bands on the board and the rack in slot order.
std::string Key(const PlayModel& play) {
    std::string key;
    const size_t n = play.Board().bands.size();
    key.reserve(n + play.Rack().size() * 2);
    for (size_t b = 0; b < n; ++b) key.push_back(play.OnBoard(static_cast<int>(b)) ? '1' : '0');
    for (int copy : play.Rack()) {
        key.push_back(':');
        key += std::to_string(copy);
    }
    return key;
}
}  // namespace

double ModelPlayer::Purse::NextUndoPrice(int bought) const {
    if (undoFreebies > 0 || undoPrices.empty()) return 0;
    const size_t last = undoPrices.size() - 1;
    return undoPrices[std::min(static_cast<size_t>(bought), last)];
}

int ModelPlayer::Choose(const PlayModel& play, const std::vector<int>& deadEnds, std::mt19937& random) {
    const BoardModel& board = play.Board();
    const int n = static_cast<int>(board.bands.size());
    std::vector<int> onRack(board.colours.size(), 0), inSight(board.colours.size(), 0);
    for (int copy : play.Rack()) ++onRack[board.bands[copy].colour];
    std::vector<int> free;
    for (int b = 0; b < n; ++b) {
        if (!play.OnBoard(b)) continue;
        // A covered hidden band shows no colour.
        if (play.Playable(b) || !board.bands[b].hidden) ++inSight[board.bands[b].colour];
        // Only bands a tap over them takes: a person taps the band where it shows.
        if (play.Playable(b) && play.Pick(b) == b) free.push_back(b);
    }
    const int rack = static_cast<int>(play.Rack().size());
    const int slots = board.rackSlots;

    // Lower is better: the tier, then the counts negated.
    using Score = std::tuple<int, int, int, int>;
    std::vector<std::pair<Score, int>> scored;
    for (int b : free) {
        if (std::find(deadEnds.begin(), deadEnds.end(), b) != deadEnds.end()) continue;
        const int colour = board.bands[b].colour;
        // Bands this tap frees, and among them those showing a colour that is waiting on the rack (or
        // this band's own, which will be); a hidden one shows its colour only once freed.
        int freed = 0, useful = 0, freedSame = 0;
        for (int under : board.bands[b].covers) {
            if (!play.OnBoard(under)) continue;
            int others = 0;
            for (int top : board.bands[under].coveredBy)
                if (top != b && play.OnBoard(top)) ++others;
            if (others != 0) continue;
            ++freed;
            const int shown = board.bands[under].colour;
            if (board.bands[under].hidden) continue;
            if (onRack[shown] > 0 || shown == colour) ++useful;
            if (shown == colour) ++freedSame;
        }
        // Copies of this colour free to take after the tap.
        int freeSame = freedSame;
        for (int other : free)
            if (other != b && board.bands[other].colour == colour) ++freeSame;
        const int after = rack + 1;
        Tier tier;
        if (onRack[colour] + 1 >= MatchSize) {
            tier = Completes;
        } else if (after >= slots) {
            tier = Loses;
        } else if (onRack[colour] + 1 + freeSame >= MatchSize &&
                   after + (MatchSize - 2 - onRack[colour]) < slots) {
            // The rest of the three is free, and the rack has room for it.
            tier = SetsUpThree;
        } else {
            tier = slots - after >= 2 ? Safe : Tight;
        }
        scored.push_back({{tier, -inSight[colour], -useful, -freed}, b});
    }
    if (scored.empty()) return -1;
    const Score best = std::min_element(scored.begin(), scored.end())->first;
    std::vector<int> ties;
    for (const auto& [score, band] : scored)
        if (score == best) ties.push_back(band);
    return ties[std::uniform_int_distribution<size_t>(0, ties.size() - 1)(random)];
}

ModelPlayer::Game ModelPlayer::Play(const PlayModel& start, Purse& purse, std::mt19937& random,
                                    const MoveObserver& observe) {
    Game game;
    PlayModel play = start;
    const BoardModel& board = play.Board();
    std::map<std::string, std::vector<int>> deadEnds;
    int bought = 0;
    auto loses = [&](int band) {
        if (band < 0) return true;
        int same = 0;
        for (int copy : play.Rack())
            if (board.bands[copy].colour == board.bands[band].colour) ++same;
        return same + 1 < MatchSize && static_cast<int>(play.Rack().size()) + 1 >= board.rackSlots;
    };
    while (play.outcome() == PlayModel::Outcome::Playing) {
        const int band = Choose(play, deadEnds[Key(play)], random);
        if (loses(band) && !play.Played().empty()) {
            const double price = purse.NextUndoPrice(bought);
            if (purse.undoFreebies > 0 || purse.coins >= price) {
                const int undone = play.Played().back();
                play.Undo();
                deadEnds[Key(play)].push_back(undone);
                if (observe) observe(Undo);
                ++game.undos;
                if (purse.undoFreebies > 0) {
                    --purse.undoFreebies;
                    ++game.freeUndos;
                } else {
                    purse.coins -= price;
                    game.coinsSpent += price;
                    ++bought;
                }
                continue;
            }
        }
        // Out of undos (or none to make): the player takes what is left, and a stuck board is a loss.
        if (band < 0) break;
        play.TapBand(band);
        ++game.taps;
        if (observe) observe(band);
    }
    game.won = play.outcome() == PlayModel::Outcome::Won;
    return game;
}
