/*
 * Checks how a size given to the manager reaches the tube's scales, and how one trigger is passed
 * on to the target nails. SetUp builds a band whose tube starts at size 0.5, and the size tests
 * change it through the manager, then read the result back from channel 0 of the tube. Eases
 * advance by frames, so the number of frames a test runs decides whether an ease is under way or
 * over.
 */
#include <gtest/gtest.h>

#include "platform/render/Animator.h"
#include "puzzle/ElasticManager.h"
#include "puzzle/Nail.h"
#include "tests/support/EngineFixture.h"

namespace {
class ElasticManagerTest : public EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        // With frames of 0.25 s and the one-second duration set below, an ease needs four frames.
        HeadlessBackend::frameSeconds = 0.25f;
        GameObject* band = Make("band");
        Spline* spline = band->AddComponent<Spline>();
        spline->SetPoints({SplinePoint({0, 0, 0}), SplinePoint({1, 0, 0})});
        tube = band->AddComponent<SplineMesh>();
        manager = band->AddComponent<ElasticManager>();
        manager->splineMesh = tube;
        manager->sizeAdjustmentDuration = 1.0f;
        manager->AdjustSize(0.5f);
    }
    float Size() { return tube->GetChannel(0).maxScale().x; }

    SplineMesh* tube = nullptr;
    ElasticManager* manager = nullptr;
};

TEST_F(ElasticManagerTest, ChangeSplineMeshSize) {
    struct Case {
        const char* what;
        float newSize;
        bool tweens;
        bool reshapes;
    };
    for (Case c : {Case{"a new size is set at once", 0.3f, false, true},
                   Case{"the same size changes nothing", 0.5f, false, false},
                   Case{"a size within the tube's tolerance is eased in", 0.5000001f, true, false}}) {
        SCOPED_TRACE(c.what);
        manager->AdjustSize(0.5f);
        // The geometry is requested before each reading of the version, so a rebuild left over
        // from the reset to 0.5 falls into `built` and is not blamed on the change under test.
        tube->geometry();
        unsigned long built = tube->geometryVersion();

        manager->ChangeSplineMeshSize(c.newSize);
        EXPECT_EQ(manager->sizeValueTween.IsActive(), c.tweens);
        // The count covers tweens beyond this manager's own, so a second tween started by the same
        // call would show here.
        EXPECT_EQ(FloatTween::ActiveCount(), c.tweens ? 1 : 0);
        if (!c.tweens) {
            EXPECT_EQ(Size(), c.newSize);
        }
        EXPECT_EQ(tube->GetChannel(0).minScale(), tube->GetChannel(0).maxScale());
        tube->geometry();
        EXPECT_EQ(tube->geometryVersion(), built + (c.reshapes ? 1 : 0));
        // Five frames make 1.25 s, longer than the one-second ease, so a tween started above must
        // have ended.
        Frames(5);
        EXPECT_FALSE(manager->sizeValueTween.IsActive());
    }
}

TEST_F(ElasticManagerTest, ADirectChangeIsNotUndoneByAnEarlierTween) {
    manager->ChangeSplineMeshSize(0.5000001f);  // starts a tween that eases towards 0.5
    ASSERT_TRUE(manager->sizeValueTween.IsActive());
    manager->ChangeSplineMeshSize(0.2f);
    // Six frames make 1.5 s: a tween left running would have had time to write its own size over
    // 0.2.
    Frames(6);
    EXPECT_EQ(Size(), 0.2f);
}

TEST_F(ElasticManagerTest, AdjustSizeSetsBothScalesFlat) {
    manager->AdjustSize(0.7f);
    EXPECT_EQ(tube->GetChannel(0).maxScale(), (Vector3{0.7f, 0.7f, 0}));
    EXPECT_EQ(tube->GetChannel(0).minScale(), (Vector3{0.7f, 0.7f, 0}));
}

TEST_F(ElasticManagerTest, WithoutATubeSizeChangesDoNothing) {
    manager->splineMesh = nullptr;
    manager->ChangeSplineMeshSize(0.1f);
    manager->AdjustSize(0.1f);
    // Size() reads through the fixture's own pointer, so the tube can still be inspected after the
    // manager has lost it.
    EXPECT_EQ(Size(), 0.5f);
}

TEST_F(ElasticManagerTest, PlayAnimationOnNailsSkipsUnsetTargetsAndLeavesOnlyTheTrigger) {
    AnimatorController controller;
    for (const char* name : {"wrong", "pulse"}) controller.parameters.push_back({name});
    controller.states.push_back({});
    controller.states.back().name = "Idle";
    std::vector<Animator*> anims;
    std::vector<Nail*> nails;
    for (int i = 0; i < 3; ++i) {
        GameObject* g = Make("nail" + std::to_string(i));
        anims.push_back(g->AddComponent<Animator>());
        anims.back()->runtimeAnimatorController = &controller;
        nails.push_back(g->AddComponent<Nail>());
        nails.back()->anim = anims.back();
        // Set on all three beforehand, so that a cleared "pulse" proves the call reached that
        // animator.
        anims.back()->SetTrigger("pulse");
    }
    manager->target1 = nails[0];
    // The numbering jumps from target1 to target3, so a call that stopped at the first unset
    // target would miss nails[1].
    manager->target3 = nails[1];
    manager->target4 = nails[2];
    nails[2]->anim = nullptr;  // a nail without an animator is skipped too

    manager->PlayAnimationOnNails("wrong");
    for (int i = 0; i < 2; ++i) {
        EXPECT_TRUE(anims[i]->IsTriggerSet("wrong")) << i;
        EXPECT_FALSE(anims[i]->IsTriggerSet("pulse")) << i;
    }
    EXPECT_FALSE(anims[2]->IsTriggerSet("wrong"));
    EXPECT_TRUE(anims[2]->IsTriggerSet("pulse"));
}
}  // namespace
