/*
 * Keeps each band's playable look in step with what lies on it. Awake cleans the authored list,
 * Start subscribes to selections and undos, and CheckPlayableElastics then judges the whole board
 * again after each of those events.
 */
#include "puzzle/PrefabController.h"

#include "platform/Reflection.h"
#include "platform/TypeRegistry.h"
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
    if (GameEventsProvider* events = GameEventsProvider::Instance.TryGet()) {
        // Held by Ref: a board that is gone is skipped, not called.
        Ref<PrefabController> self(this);
        auto refresh = [self](Elastic*) {
            if (self) self->CheckPlayableElastics();
        };
        // The listener ignores which band moved, since taking one band may uncover several others.
        events->OnElasticSelected.AddListener(refresh);
        events->OnElasticUndo.AddListener(refresh);
    }
    // The events report only later moves, so the opening board is judged here.
    CheckPlayableElastics();
}

void PrefabController::CheckPlayableElastics() {
    for (const Ref<Elastic>& band : prefabElastics) {
        // A selected band is off the board, so its look is left alone.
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
    v("prefabElastics", prefabElastics);
}
