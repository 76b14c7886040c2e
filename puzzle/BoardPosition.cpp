/*
 * Capture copies the board, the rack and the game state into one snapshot, leaving defaults for
 * whichever of the three is absent. The board is read first, because the index built there turns
 * band pointers into the numbers that covers and rack slots refer to. Covers need a second pass,
 * since a band may lie under one listed after it.
 */
#include "puzzle/BoardPosition.h"

#include <map>

#include "puzzle/Elastic.h"
#include "puzzle/ElasticData.h"
#include "puzzle/ElasticsController.h"
#include "puzzle/NailElasticLink.h"
#include "puzzle/PrefabController.h"

namespace {
std::string NameOf(const ElasticData* colour) {
    return colour ? colour->name : std::string();
}
}  // namespace

BoardPosition BoardPosition::Capture(bool readCovers) {
    BoardPosition position;
    std::map<const Elastic*, int> index;
    if (PrefabController* board = PrefabController::Instance.TryGet()) {
        for (const Ref<Elastic>& ref : board->prefabElastics) {
            Elastic* band = ref.TryGet();
            if (!band) continue;
            // Empty entries get no number: in a list of A, empty, C, band C has index 1. Taken
            // before the push, the size is the new band's place.
            index[band] = static_cast<int>(position.bands.size());
            Band b;
            b.band = band;
            b.name = band->gameObject()->name;
            b.colour = band->data.TryGet();
            b.colourName = NameOf(b.colour);
            b.onBoard = !band->IsSelected();
            b.hidden = band->isHidden;
            position.bands.push_back(std::move(b));
        }
        // Only bands on the board are in the probes: a band taken off covers nothing and is asked nothing.
        for (Band& b : position.bands) {
            if (!readCovers || !b.onBoard) continue;
            const std::vector<Elastic*> tops = b.band->GetElasticsOnTop();
            // Judged from the probe's whole answer, so a covering band outside the board's list
            // still blocks this one though coveredBy cannot name it.
            b.playable = tops.empty();
            for (Elastic* top : tops)
                if (auto it = index.find(top); it != index.end()) b.coveredBy.push_back(it->second);
        }
    }
    if (ElasticsController* rack = ElasticsController::Instance.TryGet()) {
        for (const NailElasticLink& link : rack->links) {
            Slot slot;
            slot.occupied = link.IsOccupied();
            if (slot.occupied) {
                // A band missing from the index leaves -1 while the slot still counts as occupied.
                if (auto it = index.find(link.elastic.TryGet()); it != index.end()) slot.band = it->second;
            }
            slot.colour = slot.occupied ? link.elastic->data.TryGet() : nullptr;
            slot.colourName = NameOf(slot.colour);
            slot.clearing = link.playingMatchAnimation;
            slot.claimed = rack->IsClaimed(link);
            position.rack.push_back(std::move(slot));
        }
        for (const auto& match : rack->pendingMatches) {
            // Matches called off are left out, so positions here can differ from the rack's own
            // list.
            if (!match || match->calledOff) continue;
            Match m;
            m.colourName = NameOf(match->colour.TryGet());
            for (const Ref<Elastic>& band : match->bands)
                if (band) ++m.bands;
            position.pendingMatches.push_back(std::move(m));
        }
        position.cleared = rack->currentNumberofElasticsCleared;
    }
    if (GameStateProvider* state = GameStateProvider::Instance.TryGet())
        position.state = state->CurrentGameState();
    return position;
}

// With duplicate names the first in authored order wins.
int BoardPosition::BandIndex(const std::string& name) const {
    for (size_t i = 0; i < bands.size(); ++i)
        if (bands[i].name == name) return static_cast<int>(i);
    return -1;
}
