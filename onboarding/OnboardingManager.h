// Picks at most one tutorial for the level being played, by its shown level number.
#pragma once

#include <cstdint>
#include <vector>

#include "kit/SceneSingleton.h"
#include "onboarding/Onboarding.h"

// A tutorial and the level it belongs to.
struct OnboardingsRespectiveLevels {
    Ref<Onboarding> onboardingScript;
    // The tutorial runs when the shown level number is respectiveLevel + 1 (0 is the first level).
    int32_t respectiveLevel = 0;

    void Fields(FieldVisitor& v);
};

class OnboardingManager : public Vek::SceneSingleton<OnboardingManager> {
  public:
    // The tutorials of the game, looked at in order.
    std::vector<OnboardingsRespectiveLevels> allOnboardings;

    // Picks the tutorial once the level has started.
    void Start() override;

    // Sets up the first tutorial listed for the shown level, if any.
    void CheckPossibleOnboarding();

    void Fields(FieldVisitor& v) override;
};
