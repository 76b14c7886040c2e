/*
 * Keeps a stored count of completions for a board and turns the board by it. Rotate has to come
 * before the first End, because it fills prefabName, from which the stored key is made, and
 * timesBeaten, from which IncreaseTimesBeaten counts on.
 */
#include "boardprep/PrefabLevelRotator.h"

#include "kit/PersistedKeys.h"
#include "platform/core/GameObject.h"
#include "platform/core/Reflection.h"
#include "platform/core/TypeRegistry.h"
#include "platform/services/SettingsStore.h"

REGISTER_COMPONENT(PrefabLevelRotator);

void PrefabLevelRotator::Start() {
    GameStateProvider* state = GameStateProvider::Instance.TryGet();
    if (!state) return;
    // Held by Ref: the state holder may outlive this board.
    Ref<PrefabLevelRotator> self(this);
    state->OnGameStateChange.AddListener([self](GameState newState) {
        if (self) self->IncreaseTimesBeaten(newState);
    });
}

void PrefabLevelRotator::Rotate() {
    prefabName = gameObject()->name;
    // A board with no stored count gets 0 and a rotation of 0 degrees; a count of 3 gives 270
    // degrees, and the next End stores 0.
    timesBeaten = PlayerPrefs::GetInt(Vek::PersistedKeys::Beaten(prefabName), 0);
    if (rotatingTransform)
        rotatingTransform->SetRotation(
            Quaternion::Euler(0.0f, 0.0f, static_cast<float>(timesBeaten) * 90.0f));
}

void PrefabLevelRotator::IncreaseTimesBeaten(GameState newState) {
    if (newState != GameState::End) return;
    // Past 3 the count starts over (written so that no stored value can overflow it).
    timesBeaten = timesBeaten > 2 ? 0 : timesBeaten + 1;
    PlayerPrefs::SetInt(Vek::PersistedKeys::Beaten(prefabName), timesBeaten);
}

void PrefabLevelRotator::Fields(FieldVisitor& v) {
    Behaviour::Fields(v);
    v("rotatingTransform", rotatingTransform);
    v("prefabName", prefabName);
    v("timesBeaten", timesBeaten);
}
