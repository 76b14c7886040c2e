/*
 * Switches a level's panels between playing, won and lost, and labels the level number. The
 * enabling calls go through FadeIn; the hiding ones end in SwitchOff, some only after a tween.
 * inGameHiding_ keeps the one delayed hiding that may have to be taken back, so ResumeInGamePanel
 * must abort it before showing the in-game panel again.
 */
#include "screens/UIManager.h"

#include <string>

#include "device/MotionSettings.h"
#include "kit/AnimateUI.h"
#include "levels/GameManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Reflection.h"
#include "platform/core/TypeRegistry.h"
#include "platform/render/Animator.h"

REGISTER_COMPONENT(UIManager);

using Vek::Tween::Easing;
using Vek::Tween::Mode;
using Vek::Tween::UI::AnimateUI;

namespace {

// How long the in-game panel's object stays on, invisible, after the level has ended.
constexpr float InGamePanelOffDelay = 0.5f;

void SwitchOff(const Ref<CanvasGroup>& group) {
    if (group) group->gameObject()->SetActive(false);
}

}  // namespace

void OnboardingGroup::Fields(FieldVisitor& v) {
    v("group", group);
    v("level", level);
}

void UIManager::Start() {
    SwitchOff(winPanel);
    SwitchOff(losePanel);
    if (inGamePanel) inGamePanel->gameObject()->SetActive(true);
    SetLevelNumber();
}

void UIManager::SetLevelNumber() {
    for (const Ref<Text>& label : levelTexts) {
        if (!label) continue;
        // With a shown index of 4 and levelOffset 1 the label reads "Level 5".
        const int shown = GameManager::Instance->normalLevelsController->ShownLevelIndex();
        label->text = "Level " + std::to_string(shown + levelOffset);
    }
}

// Sets the starting opacity before switching the object on, so the panel does not flash at its old
// one. A null or destroyed panel is ignored, which lets callers pass TryGet results unchecked.
void UIManager::FadeIn(CanvasGroup* panel, float from, float duration) {
    if (!::IsAlive(panel)) return;
    panel->SetAlpha(from);
    // A decorative fade: with reduced motion the panel is there at once, its own animation at its end.
    const bool reduced = MotionSettings::Reduced();
    AnimateUI::Opacity(panel, 1.0f, reduced ? 0.0f : duration, Easing::Type::Linear, Mode::Time);
    panel->gameObject()->SetActive(true);
    if (Animator* anim = reduced ? panel->GetComponent<Animator>() : nullptr)
        anim->Play(anim->currentStateName(), 1.0f);
}

void UIManager::EnablePanel(CanvasGroup* panel, float duration) {
    FadeIn(panel, 0.0f, duration);
}

void UIManager::EnableOnboarding(CanvasGroup* group, float duration) {
    FadeIn(group, initialFade, duration);
}

void UIManager::DisablePanel(CanvasGroup* panel, float duration) {
    if (!::IsAlive(panel)) return;
    // The tween finishes later, when the panel may be gone; the Ref lets SwitchOff check.
    const Ref<CanvasGroup> target(panel);
    AnimateUI::Opacity(panel, 0.0f, duration, Easing::Type::Linear, Mode::Time)
        ->OnComplete.AddListener([target] { SwitchOff(target); });
}

void UIManager::CompleteLevel(float duration) {
    EnablePanel(winPanel.TryGet(), duration);
}

void UIManager::LoseLevel(float duration) {
    EnablePanel(losePanel.TryGet(), duration);
    SwitchOff(inGamePanel);
    HideOnboardings();
}

void UIManager::DisableInGamePanel() {
    if (inGamePanel) {
        inGamePanel->SetAlpha(0.0f);
        const Ref<CanvasGroup> target = inGamePanel;
        // Opacity is already 0, so this tween from 0 to 0 changes nothing visible and serves as a
        // timer for switching the object off.
        inGameHiding_ = AnimateUI::Opacity(inGamePanel.Get(), 0.0f, InGamePanelOffDelay, Easing::Type::Linear,
                                           Mode::Time);
        inGameHiding_->OnComplete.AddListener([target] { SwitchOff(target); });
    }
    HideOnboardings();
}

void UIManager::ResumeInGamePanel() {
    SwitchOff(losePanel);
    // Without this, a resume 0.2 s into the hiding would have the object switched off again 0.3 s
    // later.
    if (inGameHiding_) inGameHiding_->Abort();
    inGameHiding_.reset();
    if (!inGamePanel) return;
    inGamePanel->SetAlpha(1.0f);
    inGamePanel->gameObject()->SetActive(true);
}

void UIManager::HideOnboardings() {
    for (const OnboardingGroup& onboarding : onboardings) SwitchOff(onboarding.group);
}

void UIManager::Fields(FieldVisitor& v) {
    SceneSingleton::Fields(v);
    v("winPanel", winPanel);
    v("losePanel", losePanel);
    v("inGamePanel", inGamePanel);
    v("levelTexts", levelTexts);
    v("levelOffset", levelOffset);
    v("onboardings", onboardings);
    v("initialFade", initialFade);
}
