/*
 * Covers two ways of recolouring particles: an effect copied from a template, coloured and removed
 * after two seconds, and an adapter that recolours in place and may show one of several
 * alternative objects. The effect tests build a template with MakeEffect, spawn from it and let
 * time pass, watching the copy through a Ref that turns false once its object is destroyed. The
 * adapter tests call ChangeColor directly and compare colours, material and active flags.
 */
#include <gtest/gtest.h>

#include "platform/core/Random.h"
#include "platform/core/Transform.h"
#include "puzzle/Feedback.h"
#include "puzzle/ParticleColorAdapter.h"
#include "tests/support/EngineFixture.h"

namespace {
class FeedbackTest : public EngineTest {
  protected:
    // An effect template: a root with Feedback and its changer, and `systems` particle systems below.
    Feedback* MakeEffect(int systems) {
        GameObject* root = Make("burst");
        auto* changer = root->AddComponent<ParticleSystemColorChanger>();
        for (int i = 0; i < systems; ++i)
            changer->particles.push_back(
                GameObject::Create("sparks", root->transform())->AddComponent<ParticleSystem>());
        auto* feedback = root->AddComponent<Feedback>();
        feedback->colorChangeableScript = changer;
        return feedback;
    }
};

TEST_F(FeedbackTest, SpawnedEffectTakesTheBandColourAtItsPlaceAndGoesTwoSecondsLater) {
    Feedback* prefab = MakeEffect(2);
    // The template is turned by 45 degrees so that the identity rotation expected below shows the
    // copy does not inherit it.
    prefab->transform()->SetEulerAngles({0, 0, 45});
    const Color teal(0.1f, 0.7f, 0.6f, 1.0f);

    Ref<Feedback> copy = Feedback::Spawn(prefab, {1, 2, 3}, teal);
    ASSERT_TRUE(copy);
    EXPECT_NE(copy.Raw(), prefab);
    EXPECT_EQ(copy->transform()->position(), (Vector3{1, 2, 3}));
    EXPECT_EQ(copy->transform()->rotation(), Quaternion::identity());
    auto systems = copy->gameObject()->GetComponentsInChildren<ParticleSystem>();
    ASSERT_EQ(systems.size(), 2u);
    for (ParticleSystem* s : systems) EXPECT_EQ(s->main.startColor, teal);
    for (ParticleSystem* s : prefab->gameObject()->GetComponentsInChildren<ParticleSystem>())
        EXPECT_EQ(s->main.startColor, Color::white());  // the template keeps its look

    Ref<GameObject> object = copy->gameObject();
    // The two waits, 1.9 s and then 0.2 s, bracket the lifetime: alive at 1.9 s, gone by 2.1 s.
    Seconds(1.9);
    EXPECT_TRUE(object);
    Seconds(0.2);
    EXPECT_FALSE(object);
}

TEST_F(FeedbackTest, EffectsWithoutSystemsOrWithoutAChangerComeAndGoQuietly) {
    Feedback* empty = MakeEffect(0);
    Feedback* unwired = MakeEffect(1);
    // The particle system is still there but nothing links to it, so it must keep its white start
    // colour while the effect lives and ends as usual.
    unwired->colorChangeableScript = nullptr;
    Ref<Feedback> a = Feedback::Spawn(empty, {}, Color::red());
    Ref<Feedback> b = Feedback::Spawn(unwired, {}, Color::red());
    ASSERT_TRUE(a && b);
    EXPECT_EQ(b->gameObject()->GetComponentInChildren<ParticleSystem>()->main.startColor, Color::white());
    Seconds(2.1);
    EXPECT_FALSE(a);
    EXPECT_FALSE(b);
    EXPECT_EQ(log->CountLevel(LogLevel::Error), 0);
    // A missing template gives back an empty reference, which callers can test for.
    EXPECT_EQ(Feedback::Spawn(nullptr, {}, Color::red()), nullptr);
}

class ParticleColorAdapterTest : public EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        GameObject* root = Make("adapter");
        adapter = root->AddComponent<ParticleColorAdapter>();
        // The system and the renderer sit on separate child objects, as the adapter reaches each
        // through its own list.
        adapter->ps.push_back(GameObject::Create("ps", root->transform())->AddComponent<ParticleSystem>());
        adapter->psRenderers.push_back(
            GameObject::Create("psr", root->transform())->AddComponent<ParticleSystemRenderer>());
        material.name = "glow";
    }
    ParticleColorAdapter* adapter = nullptr;
    Material material;
};

TEST_F(ParticleColorAdapterTest, RecoloursAndShowsOneRandomAlternative) {
    std::vector<GameObject*> objs;
    for (int i = 0; i < 4; ++i) {
        objs.push_back(Make("alt" + std::to_string(i)));
        adapter->randomObjs.push_back(objs.back());
    }
    adapter->random = true;
    // Seeding twice with 11 rewinds the generator: the test draws the index first, then
    // ChangeColor must make the same draw. This holds only while ChangeColor's first draw is over
    // the same range, 0 to the number of alternatives; another draw before it would shift the
    // result.
    Random::InitState(11);
    int expected = Random::Range(0, 4);
    Random::InitState(11);

    adapter->ChangeColor(Color::green(), &material);
    EXPECT_EQ(adapter->ps[0]->main.startColor, Color::green());
    // Compared by address, so a renderer given its own copy of the material would fail.
    EXPECT_EQ(adapter->psRenderers[0]->sharedMaterial.Raw(), &material);
    // The alternatives that were not drawn must be switched off, not merely left alone.
    for (int i = 0; i < 4; ++i) EXPECT_EQ(objs[i]->activeSelf(), i == expected) << i;
}

TEST_F(ParticleColorAdapterTest, WithoutAlternativesOrWithoutRandomOnlyRecolours) {
    adapter->random = true;
    adapter->ChangeColor(Color::blue(), &material);  // empty list: nothing to draw from
    EXPECT_EQ(adapter->ps[0]->main.startColor, Color::blue());

    GameObject* alt = Make("alt");
    // It starts hidden, so if the adapter showed an alternative with `random` off, the flag would
    // flip.
    alt->SetActive(false);
    adapter->randomObjs.push_back(alt);
    adapter->random = false;
    adapter->ChangeColor(Color::red(), &material);
    EXPECT_FALSE(alt->activeSelf());
    EXPECT_EQ(adapter->ps[0]->main.startColor, Color::red());
}
}  // namespace
