#include "puzzle/PrefabController.h"

#include "platform/core/Reflection.h"
#include "platform/core/TypeRegistry.h"
#include "puzzle/GameEventsProvider.h"

REGISTER_COMPONENT(PrefabController);

void PrefabController::Awake() {
    SceneSingleton::Awake();
    for (size_t i = prefabElastics.size(); i-- > 0;)
        if (!prefabElastics[i]) prefabElastics.erase(prefabElastics.begin() + static_cast<long>(i));
}

void PrefabController::Start() {
    std::vector<Elastic*> bands;
    for (const Ref<Elastic>& band : prefabElastics) bands.push_back(band.TryGet());
    coverGraph_ = std::make_unique<CoverGraph>(bands);
    if (GameEventsProvider* events = GameEventsProvider::Instance.TryGet()) {
        // Held by Ref: a board that is gone is skipped, not called.
        Ref<PrefabController> self(this);
        auto refresh = [self](Elastic*) {
            if (self) self->CheckPlayableElastics();
        };
        events->AddSelectionStep(GameEventsProvider::Step::Board, refresh);
        events->AddUndoStep(GameEventsProvider::Step::Board, refresh);
    }
    CheckPlayableElastics();
}

void PrefabController::CheckPlayableElastics() {
    for (const Ref<Elastic>& band : prefabElastics) {
        if (!band || band->IsSelected()) continue;
        band->PlayableState(!band->IsBehindElastic());
    }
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
