/*
 * Holds the level paused behind a question and lets it run again when the question goes. Show goes
 * through PopupsManager, which calls Open; the buttons and, through Update, the end of the level
 * lead to Close. The base class switches the level settings' status while this class moves the
 * provider's game state.
 */
#include "screens/ConfirmationPopup.h"

#include "platform/core/GameObject.h"
#include "platform/core/MethodTable.h"
#include "platform/core/Reflection.h"
#include "platform/core/TypeRegistry.h"
#include "puzzle/GameStateProvider.h"
#include "screens/PopupsManager.h"

REGISTER_COMPONENT(ConfirmationPopup);
REGISTER_METHOD(ConfirmationPopup, Show);

namespace {
// Start stands in for a missing provider; since callers act only on other states, Play or Pause
// proves there is a provider to dereference.
GameState CurrentState() {
    GameStateProvider* state = GameStateProvider::Instance.TryGet();
    return state ? state->CurrentGameState() : GameState::Start;
}
}  // namespace

void ConfirmationPopup::Awake() {
    ListenToCloseButtons();
    if (!confirmButton) return;
    const Ref<ConfirmationPopup> self(this);
    confirmButton->onClick.AddListener([self] {
        if (self) self->Close();
    });
}

void ConfirmationPopup::Update() {
    const GameState state = CurrentState();
    if (state == GameState::End || state == GameState::Fail) Close();
}

void ConfirmationPopup::Show() {
    if (PopupsManager* popups = PopupsManager::Instance.TryGet())
        popups->OpenPopup(this);
    else
        Open(true);
}

void ConfirmationPopup::Open(bool forcePause) {
    Popup::Open(forcePause);
    gameObject()->SetActive(true);
    // A question opened outside play leaves the state alone.
    if (CurrentState() == GameState::Play) GameStateProvider::Instance->ChangeGameState(GameState::Pause);
}

void ConfirmationPopup::Close() {
    gameObject()->SetActive(false);
    Popup::Close();
    // Only a pause of its own: a level that ended meanwhile keeps its outcome.
    if (CurrentState() == GameState::Pause) GameStateProvider::Instance->ChangeGameState(GameState::Play);
}

bool ConfirmationPopup::Shown() const {
    return gameObject()->activeInHierarchy();
}

void ConfirmationPopup::Fields(FieldVisitor& v) {
    Popup::Fields(v);
    v("confirmButton", confirmButton);
}
