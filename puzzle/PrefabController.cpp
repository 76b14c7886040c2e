#include "puzzle/PrefabController.h"

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/core/Reflection.h"
#include "platform/core/TypeRegistry.h"
#include "puzzle/GameEventsProvider.h"

REGISTER_COMPONENT(PrefabController);

void PrefabController::Awake() {
    SceneSingleton::Awake();
    // Goes from the back so that an erase shifts only entries already visited; three entries are
    // checked as 2, 1, 0.
    for (size_t i = prefabElastics.size(); i-- > 0;)
        if (!prefabElastics[i]) prefabElastics.erase(prefabElastics.begin() + static_cast<long>(i));
}

void PrefabController::Start() {
    std::vector<Elastic*> bands;
    for (size_t i = 0; i < prefabElastics.size(); ++i) {
        bands.push_back(prefabElastics[i].TryGet());
        // The graph numbers the bands it takes in list order, skipping the missing ones.
        if (bands.back()) entryOfBand_.push_back(i);
    }
    coverGraph_ = std::make_unique<CoverGraph>(bands);
    if (GameEventsProvider* events = GameEventsProvider::Instance.TryGet()) {
        // Held by Ref: a board that is gone is skipped, not called.
        Ref<PrefabController> self(this);
        auto refresh = [self](Elastic* moved) {
            if (self) self->CheckChangedElastics(moved);
        };
        events->AddSelectionStep(GameEventsProvider::Step::Board, refresh);
        events->AddUndoStep(GameEventsProvider::Step::Board, refresh);
    }
    CheckPlayableElastics();
}

void PrefabController::CheckPlayableElastics() {
    shown_.resize(prefabElastics.size(), -1);
    // Every band is judged now: what the graph noted before is settled.
    if (coverGraph_) coverGraph_->TakeChangedBands();
    for (size_t entry = 0; entry < prefabElastics.size(); ++entry) Judge(entry, false);
}

void PrefabController::CheckChangedElastics(Elastic* moved) {
    // Kept information lines are every band's to write; a graph cut off from the world notes nothing.
    if (!coverGraph_ || !coverGraph_->Attached() || Debug::Wants(LogLevel::Info)) {
        CheckPlayableElastics();
        return;
    }
    shown_.resize(prefabElastics.size(), -1);
    std::vector<size_t> entries;
    for (int band : coverGraph_->TakeChangedBands())
        entries.push_back(entryOfBand_[static_cast<size_t>(band)]);
    // The moved band changed sides whatever its cover did.
    if (int band = coverGraph_->IndexOf(moved); band >= 0) {
        const size_t entry = entryOfBand_[static_cast<size_t>(band)];
        entries.insert(std::lower_bound(entries.begin(), entries.end(), entry), entry);
    }
    entries.erase(std::unique(entries.begin(), entries.end()), entries.end());
    for (size_t entry : entries) Judge(entry, true);
}

void PrefabController::Judge(size_t entry, bool onlyChanged) {
    Elastic* band = prefabElastics[entry].TryGet();
    if (!band || band->IsSelected()) return;
    const bool playable = !band->IsBehindElastic();
    signed char& shown = shown_[entry];
    if (onlyChanged && shown == static_cast<signed char>(playable)) return;
    band->PlayableState(playable);
    shown = static_cast<signed char>(playable);
}

std::vector<Elastic*> PrefabController::GetPlayableElastics() {
    std::vector<Elastic*> result;
    for (const Ref<Elastic>& band : prefabElastics)
        if (band && !band->IsSelected() && !band->IsBehindElastic()) result.push_back(band.Get());
    return result;
}

void PrefabController::Fields(FieldVisitor& v) {
    SceneSingleton::Fields(v);
    v("prefabElastics", prefabElastics, FieldRange{0, MaxBands});
}
