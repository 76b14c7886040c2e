/*
 * Compares the shown level number with each tutorial entry and calls Setup on the match. This
 * happens once, from Start, and needs GameManager and its normalLevelsController to exist by then.
 */
#include "onboarding/OnboardingManager.h"

#include <cstdint>
#include <string>

#include "kit/DebugsController.h"
#include "levels/GameManager.h"
#include "platform/core/Reflection.h"
#include "platform/core/TypeRegistry.h"

REGISTER_COMPONENT(OnboardingManager);

using Vek::DebugController::DebugsController;
using Vek::DebugController::DebugType;

void OnboardingsRespectiveLevels::Fields(FieldVisitor& v) {
    v("onboardingScript", onboardingScript);
    v("respectiveLevel", respectiveLevel);
}

void OnboardingManager::Start() {
    CheckPossibleOnboarding();
}

void OnboardingManager::CheckPossibleOnboarding() {
    // The shown number keeps growing after the catalogue wraps, so a tutorial does not return when
    // its level comes round again.
    const int shown = GameManager::Instance->normalLevelsController->ShownLevelIndex();
    DebugsController::Send(this, "Current level: " + std::to_string(shown), DebugType::Normal);
    for (const OnboardingsRespectiveLevels& entry : allOnboardings) {
        // An entry with respectiveLevel 4 matches shown level 5. Widening to 64 bits keeps the
        // addition from overflowing.
        if (static_cast<int64_t>(entry.respectiveLevel) + 1 != shown) continue;
        // The first entry for the level decides, even when it names no tutorial.
        if (entry.onboardingScript) entry.onboardingScript->Setup();
        return;
    }
}

void OnboardingManager::Fields(FieldVisitor& v) {
    SceneSingleton::Fields(v);
    v("allOnboardings", allOnboardings);
}
