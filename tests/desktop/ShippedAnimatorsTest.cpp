// The game's animator controllers, as shipped, played on stand-in objects of the shape their templates have:
// every animation that gives feedback ends where the object started (or, for a matched copy, gone), and the
// parts that must move do move.
#include <gtest/gtest.h>

#include <functional>

#include "platform/content/Content.h"
#include "platform/content/Resources.h"
#include "platform/core/GameObject.h"
#include "platform/render/Animator.h"
#include "platform/render/AnimatorController.h"
#include "platform/ui/CanvasGroup.h"
#include "tests/support/EngineFixture.h"

namespace {
class ShippedAnimatorsTest : public EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        previousRoot = Content::Root();
        Content::SetRoot(PINBAND_GAME_CONTENT);
    }
    void TearDown() override {
        Content::SetRoot(previousRoot);
        EngineTest::TearDown();
    }
    // An object with an animator running a shipped controller, and named children for its tracks.
    Animator* Animated(const std::string& controller, const std::vector<std::string>& children) {
        GameObject* root = Make(controller);
        for (const auto& name : children) GameObject::Create(name, root->transform());
        auto* animator = root->AddComponent<Animator>();
        animator->runtimeAnimatorController = Resources::Load<AnimatorController>("Animators/" + controller);
        EXPECT_TRUE(animator->runtimeAnimatorController) << controller;
        return animator;
    }
    // Advances in steps of a 60 Hz frame; the largest distance of `probe` from `rest` on the way.
    static float Play(Animator* a, float seconds, const std::function<Vector3()>& probe, Vector3 rest) {
        float widest = 0;
        for (float t = 0; t < seconds; t += 1.0f / 60) {
            a->Advance(1.0f / 60);
            widest = std::max(widest, Vector3::Distance(probe(), rest));
        }
        return widest;
    }
    std::string previousRoot;
};

TEST_F(ShippedAnimatorsTest, ARefusedBandAndItsNailsShakeSideToSideAndComeHome) {
    Animator* band = Animated("Elastic", {});
    band->SetTrigger("Wrong");
    Transform* t = band->transform();
    EXPECT_GT(Play(
                  band, 0.5f, [&] { return t->localPosition(); }, Vector3::zero()),
              0.1f);
    EXPECT_EQ(t->localPosition(), Vector3::zero());
    EXPECT_EQ(band->currentStateName(), "Idle");

    // Nails keep their pin where it stands out of the board.
    Animator* nail = Animated("Nail", {"Pin"});
    Transform* pin = nail->transform()->Find("Pin");
    pin->SetLocalPosition({0, 0, -0.3f});
    nail->SetTrigger("Wrong");
    EXPECT_GT(Play(nail, 0.5f, [&] { return pin->localPosition(); }, {0, 0, -0.3f}), 0.1f);
    EXPECT_EQ(pin->localPosition(), Vector3(0, 0, -0.3f));
}

TEST_F(ShippedAnimatorsTest, ACopyPopsOntoItsNailAndShrinksAwayWhenMatched) {
    Animator* copy = Animated("HangingElastic", {"Band"});
    Transform* t = copy->transform();
    Transform* band = t->Find("Band");
    copy->Advance(1.0f / 60);
    EXPECT_LT(t->localScale().x, 0.5f) << "starts small";
    EXPECT_GT(band->localPosition().y, 0.2f) << "drops onto the nail";
    float overshoot = 0;
    for (int i = 0; i < 30; ++i) {
        copy->Advance(1.0f / 60);
        overshoot = std::max(overshoot, t->localScale().x);
    }
    EXPECT_GT(overshoot, 1.05f);
    EXPECT_EQ(copy->currentStateName(), "Idle");
    EXPECT_EQ(t->localScale(), Vector3::one());
    EXPECT_EQ(band->localPosition(), Vector3::zero());

    copy->SetTrigger("Match");
    for (int i = 0; i < 30; ++i) copy->Advance(1.0f / 60);
    EXPECT_EQ(t->localScale(), Vector3::zero()) << "gone by the end of the copy's match time";
}

TEST_F(ShippedAnimatorsTest, EndPanelsFadeInWithTheirCard) {
    for (const char* panel : {"WinPanel", "LosePanel"}) {
        Animator* a = Animated(panel, {"Card"});
        auto* group = a->gameObject()->AddComponent<CanvasGroup>();
        Transform* card = a->transform()->Find("Card");
        a->Advance(1.0f / 60);
        EXPECT_LT(group->alpha(), 0.2f) << panel;
        EXPECT_LT(card->localScale().x, 0.95f) << panel;
        for (int i = 0; i < 60; ++i) a->Advance(1.0f / 60);
        EXPECT_EQ(group->alpha(), 1.0f) << panel;
        EXPECT_EQ(card->localScale(), Vector3::one()) << panel;
        EXPECT_NEAR(card->localEulerAngles().z, 0.0f, 1e-3f) << panel;
    }
}
}  // namespace
