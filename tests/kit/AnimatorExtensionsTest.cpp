/*
 * Drives the trigger helpers against an Animator whose controller is built in memory. The fixture
 * declares two triggers and a bool and gives the animator the address of its own controller; the
 * tests then set parameters, call a helper and read the flags back.
 */
#include <gtest/gtest.h>

#include "kit/AnimatorExtensions.h"
#include "platform/render/Animator.h"
#include "tests/support/EngineFixture.h"

namespace {

using Type = AnimatorControllerParameterType;

class AnimatorExtensionsTest : public EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Open stands between the triggers, so a reset that stopped at the first non-trigger would
        // leave Match set.
        controller.parameters = {{"Wrong", Type::Trigger}, {"Open", Type::Bool}, {"Match", Type::Trigger}};
        controller.states.resize(1);
        controller.states[0].name = "Idle";
        anim = Make("Nail")->AddComponent<Animator>();
        anim->runtimeAnimatorController = &controller;
    }
    AnimatorController controller;
    Animator* anim = nullptr;
};

TEST_F(AnimatorExtensionsTest, ResetTriggersClearsEveryTriggerAndNothingElse) {
    anim->SetTrigger("Wrong");
    anim->SetTrigger("Match");
    anim->SetBool("Open", true);
    Vek::AnimatorExtensions::ResetTriggers(*anim);
    EXPECT_FALSE(anim->IsTriggerSet("Wrong"));
    EXPECT_FALSE(anim->IsTriggerSet("Match"));
    EXPECT_TRUE(anim->GetBool("Open"));
    EXPECT_EQ(log->CountLevel(LogLevel::Warning), 0);
}

TEST_F(AnimatorExtensionsTest, ResetAndSetTriggerLeavesOnlyTheNamedTrigger) {
    anim->SetTrigger("Wrong");
    // Match has to be set after the reset, as the other order would clear it too.
    Vek::AnimatorExtensions::ResetAndSetTrigger(*anim, "Match");
    EXPECT_FALSE(anim->IsTriggerSet("Wrong"));
    EXPECT_TRUE(anim->IsTriggerSet("Match"));
}

}  // namespace
