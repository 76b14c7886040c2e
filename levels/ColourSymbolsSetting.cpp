/*
 * Carries the stored switch into a flag shared by all symbols and redraws what is on screen. Start
 * applies the saved value once, then each flip goes through the same Apply.
 */
#include "levels/ColourSymbolsSetting.h"

#include "platform/core/Reflection.h"
#include "platform/core/TypeRegistry.h"
#include "puzzle/ColourSymbol.h"
#include "puzzle/ElasticsController.h"
#include "puzzle/PrefabController.h"

REGISTER_COMPONENT(ColourSymbolsSetting);

void ColourSymbolsSetting::Start() {
    // A missing switch counts as off.
    Apply(toggle && toggle->CurrentStatus());
    // Apply is static, so the listener holds no pointer to this component.
    if (toggle) toggle->OnClick().AddListener([](bool on) { Apply(on); });
}

void ColourSymbolsSetting::Apply(bool shown) {
    ColourSymbol::shown = shown;
    // Bands and copies draw their symbol whenever they show their state; ask them to show it again.
    if (PrefabController* board = PrefabController::Instance.TryGet()) board->CheckPlayableElastics();
    // Each copy is set up again with the data it already has, which changes nothing but its look.
    if (ElasticsController* rack = ElasticsController::Instance.TryGet())
        for (const NailElasticLink& slot : rack->links)
            if (HangingElastic* copy = slot.hangingElastic.TryGet()) copy->Setup(copy->data.TryGet());
}

void ColourSymbolsSetting::Fields(FieldVisitor& v) {
    SceneSingleton::Fields(v);
    v("toggle", toggle);
}
