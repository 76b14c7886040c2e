// A board reduced to what decides play: its bands with their colours, which bands lie on each band and on
// each of its segments, what a tap over each band's first segment reaches, and the rack's slot count.
//
// It is measured once from the live game, never worked out on its own: every band is asked which bands
// lie on it (Elastic::GetElasticsOnTop, and each segment's ElasticsOnTop), and the touch picker's own
// probe is run at the screen point a `tapband` would press. Covering only ever comes from bands on the
// board, and taking a band away changes no other band's probes, so the relations stay exact for the
// whole level.
#pragma once

#include <string>
#include <vector>

#include "puzzle/PlayerTouchController.h"

struct BoardPosition;

class BoardModel {
  public:
    // Holder nails of a rack unless the board says otherwise.
    static constexpr int DefaultRackSlots = 7;

    // One segment reached by the tap probe over a band, as the touch picker sees it.
    struct TapHit {
        // The band and the index of its segment.
        int band = -1;
        int segment = -1;
        // Where it lies against the tap, as the picker compares hits.
        PlayerTouchController::Reach reach;
    };

    struct Band {
        std::string name;
        int colour = -1;
        bool hidden = false;
        // Measured on the board; a band already off the board when the model was taken has no relations
        // (and the bands it lay on do not list it).
        bool measured = true;
        // Bands lying on this band, each once.
        std::vector<int> coveredBy;
        // Per segment, the bands lying on that segment.
        std::vector<std::vector<int>> segmentCoveredBy;
        // Segments a tap over this band's first segment reaches, in the probe's order (empty without
        // segments: such a band cannot be tapped).
        std::vector<TapHit> tapHits;
        // Bands this band lies on (the reverse of coveredBy).
        std::vector<int> covers;
    };

    std::vector<Band> bands;
    // Colour names (the colour asset's name), indexed by Band::colour.
    std::vector<std::string> colours;
    int rackSlots = DefaultRackSlots;

    // Measures the board of the live game scene from its position (BoardPosition): the board's bands (the
    // relations of those on the board now: a band taken off is in no probe), the touch picker's probe
    // through the main camera and the rack's slot count (once the rack has built its slots; the default
    // before). Empty without a board controller.
    static BoardModel Capture();
    static BoardModel Capture(const BoardPosition& position);

    // The band the touch picker touches for a tap over this band's first segment, given which bands are
    // on the board: among the reached segments still on the board, the nearest uncovered one (as the
    // picker's Nearer says; ties to the later hit), else the highest covered one (then the nearest, ties
    // to the later); -1 for none.
    template <class OnBoard>
    int Pick(int band, const OnBoard& onBoard) const;

    // Index of the band of that name, or -1.
    int BandIndex(const std::string& name) const;
    // Bands of each colour.
    std::vector<int> ColourCounts() const;
};

template <class OnBoard>
int BoardModel::Pick(int band, const OnBoard& onBoard) const {
    auto segmentCovered = [&](const TapHit& hit) {
        for (int top : bands[hit.band].segmentCoveredBy[hit.segment])
            if (onBoard(top)) return true;
        return false;
    };
    const TapHit* uncovered = nullptr;
    const TapHit* covered = nullptr;
    for (const TapHit& hit : bands[band].tapHits) {
        if (!onBoard(hit.band)) continue;
        if (segmentCovered(hit)) {
            if (!covered) {
                covered = &hit;
            } else if (covered->reach.z != hit.reach.z) {
                if (hit.reach.z > covered->reach.z) covered = &hit;
            } else if (!PlayerTouchController::Nearer(covered->reach, hit.reach)) {
                covered = &hit;
            }
        } else if (!uncovered || !PlayerTouchController::Nearer(uncovered->reach, hit.reach)) {
            uncovered = &hit;
        }
    }
    if (uncovered) return uncovered->band;
    return covered ? covered->band : -1;
}
