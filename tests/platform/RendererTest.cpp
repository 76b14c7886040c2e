/*
 * Checks the state that renderer components keep rather than what they draw. The material tests
 * follow one red material through sharing, private copying and object duplication; the others
 * cover named properties, index limits and the life of a particle system. That last test depends
 * on simulated time, moved on by Seconds, and on a parent system passing its commands to a child
 * system.
 */
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "tests/support/EngineFixture.h"

namespace {

class RendererTest : public EngineTest {
  protected:
    void SetUp() override {
        // The override replaces the base version, so the engine's own set-up has to be called
        // explicitly.
        EngineTest::SetUp();
        shared = std::make_unique<Material>();
        shared->name = "Band";
        shared->color = Color::red();
        shared->SetFloat("_Glossiness", 0.5f);
    }
    // The fixture owns this material; renderers are given only its raw pointer.
    std::unique_ptr<Material> shared;
};

TEST_F(RendererTest, MaterialCopiesTheSharedMaterialOnceAndLeavesItAlone) {
    auto* a = Make("A")->AddComponent<MeshRenderer>();
    auto* b = Make("B")->AddComponent<MeshRenderer>();
    a->sharedMaterial = shared.get();
    b->sharedMaterial = shared.get();

    // The first call copies the shared material, puts the copy in sharedMaterial and returns it.
    // Later calls return that same copy, so repeated access does not pile up materials.
    Material* own = a->material();
    ASSERT_NE(own, nullptr);
    EXPECT_NE(own, shared.get());
    EXPECT_EQ(own->name, "Band (Instance)");
    EXPECT_EQ(own->color, Color::red());
    EXPECT_EQ(own->GetFloat("_Glossiness"), 0.5f);
    EXPECT_EQ(a->material(), own);
    EXPECT_EQ(a->sharedMaterial.Raw(), own);
    EXPECT_TRUE(a->HasOwnMaterial());

    own->color = Color::blue();
    own->SetFloat("_Glossiness", 1.0f);
    EXPECT_EQ(shared->color, Color::red());
    EXPECT_EQ(shared->GetFloat("_Glossiness"), 0.5f);
    EXPECT_EQ(b->sharedMaterial.Raw(), shared.get());
    EXPECT_FALSE(b->HasOwnMaterial());

    // Assigning another material and asking again copies that one; the first copy stays usable.
    Ref<Material> firstCopy = own;
    a->SetMaterial(shared.get());
    Material* second = a->material();
    // The first copy still exists at this point, so a different address really means a second
    // material.
    EXPECT_NE(second, own);
    EXPECT_EQ(second->color, Color::red());
    EXPECT_TRUE(firstCopy);

    EXPECT_EQ(Make("C")->AddComponent<MeshRenderer>()->material(), nullptr);
}

TEST_F(RendererTest, CopiedObjectGetsItsOwnCopyOfAnOwnMaterial) {
    auto* original = Make("Band")->AddComponent<MeshRenderer>();
    original->sharedMaterial = shared.get();
    // Green exists only on the private copy, while the shared material stays red, so the colour
    // shows which of the two the duplicate was made from.
    original->material()->color = Color::green();

    GameObject* copyObject = Instantiate(original->gameObject());
    auto* copy = copyObject->GetComponent<MeshRenderer>();
    ASSERT_TRUE(copy->sharedMaterial);
    EXPECT_NE(copy->sharedMaterial.Raw(), original->sharedMaterial.Raw());
    EXPECT_EQ(copy->sharedMaterial->color, Color::green());
    EXPECT_TRUE(copy->HasOwnMaterial());

    // A renderer with only a shared material keeps sharing it in the copy.
    auto* plain = Make("Plain")->AddComponent<MeshRenderer>();
    plain->sharedMaterial = shared.get();
    EXPECT_EQ(Instantiate(plain->gameObject())->GetComponent<MeshRenderer>()->sharedMaterial.Raw(),
              shared.get());

    // Once the original is gone, the duplicate's material must still be usable, which would fail
    // if the two renderers shared one private copy.
    Destroy(original->gameObject());
    Frames(1);
    EXPECT_TRUE(copy->sharedMaterial);
    EXPECT_EQ(copy->material()->color, Color::green());
}

TEST_F(RendererTest, MaterialPropertiesByName) {
    Material m;
    EXPECT_TRUE(m.HasProperty("_Color"));
    EXPECT_FALSE(m.HasProperty("_Cutoff"));
    // Reading a property that was never set gives a neutral default, zero or clear, and no error.
    EXPECT_EQ(m.GetFloat("_Cutoff"), 0.0f);
    EXPECT_EQ(m.GetColor("_EmissionColor"), Color::clear());

    m.SetColor("_Color", Color::blue());
    EXPECT_EQ(m.color, Color::blue());
    m.SetColor("_EmissionColor", Color::green());
    EXPECT_EQ(m.GetColor("_EmissionColor"), Color::green());
    m.SetFloat("_Cutoff", -2.75f);
    // Conversion to int cuts toward zero: -2.75 gives -2, where rounding down would give -3.
    EXPECT_EQ(m.GetInt("_Cutoff"), -2);
    m.SetInt("_Mode", 3);
    EXPECT_EQ(m.GetFloat("_Mode"), 3.0f);
    EXPECT_TRUE(m.HasProperty("_Cutoff") && m.HasProperty("_Mode") && m.HasProperty("_EmissionColor"));
}

TEST_F(RendererTest, BlendShapesAndLinePositionsCheckTheirIndex) {
    auto* skinned = Make("Skin")->AddComponent<SkinnedMeshRenderer>();
    EXPECT_EQ(skinned->GetBlendShapeWeight(2), 0.0f);
    skinned->SetBlendShapeWeight(2, 40.0f);
    // Writing index 2 of an empty list grows it to three entries and fills the gap with zeros;
    // reading past the end, as above, gives zero.
    EXPECT_EQ(skinned->blendShapeWeights, (std::vector<float>{0, 0, 40}));
    EXPECT_THROW(skinned->SetBlendShapeWeight(-1, 1.0f), IndexOutOfRangeError);

    auto* line = Make("Line")->AddComponent<LineRenderer>();
    line->SetPositionCount(2);
    line->SetPosition(1, {1, 2, 3});
    EXPECT_EQ(line->GetPosition(1), Vector3(1, 2, 3));
    // With two positions the valid indices are 0 and 1, so 2 is the first one refused.
    EXPECT_THROW(line->SetPosition(2, {}), IndexOutOfRangeError);
    EXPECT_THROW(line->GetPosition(-1), IndexOutOfRangeError);
}

TEST_F(RendererTest, ParticleSystemPlaysThroughItsCycleAndTheLastParticles) {
    GameObject* g = Make("Burst");
    // The object stays inactive while it is configured, because activation starts play on awake
    // and the settings must be in place by then.
    g->SetActive(false);
    auto* ps = g->AddComponent<ParticleSystem>();
    GameObject* sparks = GameObject::Create("Sparks", g->transform());
    auto* child = sparks->AddComponent<ParticleSystem>();
    child->main.playOnAwake = false;
    ps->main.loop = false;
    ps->main.duration = 1.0f;
    ps->main.startLifetime = 0.5f;
    g->SetActive(true);  // plays on awake; the child does not
    EXPECT_TRUE(ps->isPlaying());
    EXPECT_FALSE(child->isPlaying());

    // Emission ends at 1.0 s, and a particle born just before that lives until about 1.5 s. At 1.2
    // s some are therefore left, and at 1.6 s none are.
    Seconds(1.2);
    EXPECT_FALSE(ps->isEmitting());
    EXPECT_TRUE(ps->isPlaying());  // its last particles still live
    Seconds(0.4);
    EXPECT_FALSE(ps->isPlaying());

    ps->Play();
    EXPECT_TRUE(child->isPlaying());
    EXPECT_EQ(ps->time(), 0.0f);
    // Stop also reaches the child and ends emission, but the system still counts as playing; it
    // takes Clear to end that for both.
    ps->Stop();
    EXPECT_TRUE(ps->isPlaying());
    EXPECT_FALSE(child->isEmitting());
    ps->Clear();
    EXPECT_FALSE(ps->isPlaying() || child->isPlaying());
}

}  // namespace
