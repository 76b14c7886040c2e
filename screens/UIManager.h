// The screen layer of a level: the in-game panel, the win and lose panels, the level-number labels and the
// tutorial overlays that go away when the level ends. Panels are canvas groups faded in and out linearly.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "kit/SceneSingleton.h"
#include "kit/Task.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Text.h"

// A tutorial overlay group hidden at the end of a level.
struct OnboardingGroup {
    Ref<CanvasGroup> group;
    // The level the group belongs to; kept with the scene, not used for hiding.
    int32_t level = 0;

    void Fields(FieldVisitor& v);
};

class UIManager : public Vek::SceneSingleton<UIManager> {
  public:
    // Shown when the level is completed.
    Ref<CanvasGroup> winPanel;
    // Shown when the level is failed.
    Ref<CanvasGroup> losePanel;
    // Shown while playing.
    Ref<CanvasGroup> inGamePanel;
    // Every label that shows the level number.
    std::vector<Ref<Text>> levelTexts;
    // Added to the shown level number before display.
    int32_t levelOffset = 0;
    // Tutorial overlays to hide when the level ends.
    std::vector<OnboardingGroup> onboardings;
    // Starting opacity of a tutorial group faded in by EnableOnboarding.
    float initialFade = 0.0f;

    // Win and lose panels off, in-game panel on, level number on every label.
    void Start() override;

    // Writes "Level N" on every label, N being the shown level number plus levelOffset.
    void SetLevelNumber();
    // Switches the panel on at opacity 0 and fades it to 1 over duration seconds.
    void EnablePanel(CanvasGroup* panel, float duration);
    // Fades the panel to 0 over duration seconds, then switches it off.
    void DisablePanel(CanvasGroup* panel, float duration);
    // As EnablePanel, from initialFade.
    void EnableOnboarding(CanvasGroup* group, float duration);
    // Fades the win panel in.
    void CompleteLevel(float duration);
    // Fades the lose panel in; the in-game panel and the tutorial overlays go off at once.
    void LoseLevel(float duration);
    // Hides the in-game panel at once (its object goes off half a second later) and the tutorial overlays.
    void DisableInGamePanel();
    // The lose panel off and the in-game panel back at full opacity, for a failed level played on; a
    // hiding of the in-game panel still under way is called off.
    void ResumeInGamePanel();

    void Fields(FieldVisitor& v) override;

  private:
    void FadeIn(CanvasGroup* panel, float from, float duration);
    void HideOnboardings();

    std::shared_ptr<Vek::Tween::Task> inGameHiding_;
};
