/*
 * Takes the band total once at start, then adds one for each clearing event and passes both
 * numbers to the widget.
 */
#include "economy/BoardProgress.h"

#include "platform/core/Reflection.h"
#include "platform/core/TypeRegistry.h"
#include "puzzle/GameEventsProvider.h"
#include "puzzle/PrefabController.h"

REGISTER_COMPONENT(BoardProgress);

void BoardProgress::Start() {
    const PrefabController* board = PrefabController::Instance.TryGet();
    GameEventsProvider* events = GameEventsProvider::Instance.TryGet();
    // Without bands there is nothing to count (and the widget must not divide by zero).
    bands_ = board ? static_cast<int32_t>(board->prefabElastics.size()) : 0;
    if (!events || bands_ == 0) return;
    Ref<BoardProgress> self = this;
    // The captured Ref is tested before use, so an event that comes after this component is gone
    // changes nothing.
    events->OnElasticCleared.AddListener([self](Elastic*) {
        if (!self) return;
        ++self->cleared_;
        if (self->filler) self->filler->UpdateProgress(self->cleared_, self->bands_);
    });
}

void BoardProgress::Fields(FieldVisitor& v) {
    Behaviour::Fields(v);
    v("filler", filler);
}
