/*
 * Checks how named presets from an asset are applied to the global render settings, the main
 * camera and the scene. The fixture builds presets and a manager that points at them; the manager
 * then loads at start, on a direct call, or repeatedly in test mode. Settings are overwritten by
 * each load, while scenery and fog copies pile up as children of the manager. The render settings
 * are static, so they are reset both before and after each test.
 */
#include <gtest/gtest.h>

#include "dressing/EnvironmentManager.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSettings.h"
#include "tests/support/EngineFixture.h"

using Vek::EnvironmentManager;
using Backgrounds = EnvironmentManager::Backgrounds;

namespace {
class EnvironmentManagerTest : public EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        RenderSettings::Reset();
        GameObject* cam = Make("Main Camera");
        // The tag marks this as the main camera, which is the one the tests expect the manager to
        // change.
        cam->tag = Camera::MainCameraTag;
        camera = cam->AddComponent<Camera>();
        scenery = Make("Scenery");
        fogTemplate = Make("FogSheet");
        fogMaterial.shader = "VerticalFog";
        // The renderer points at a member of the fixture, so the material must live as long as the
        // scene does.
        fogTemplate->AddComponent<MeshRenderer>()->sharedMaterial = &fogMaterial;
    }
    void TearDown() override {
        EngineTest::TearDown();
        RenderSettings::Reset();
    }
    // The camera's sameColorAsFog is left at its default, so with these presets the background
    // colour follows the fog colour unless a test says otherwise.
    Environment Preset(const std::string& id, Color fogColor) {
        Environment e;
        e.environmentID = id;
        e.environmentPrefab = scenery;
        e.fog = {true, 0.02f, fogColor};
        e.camera.backgroundType = CameraClearFlags::SolidColor;
        e.lighting = {AmbientMode::Flat, {0.4f, 0.1f, 0.1f, 1}, 1.5f};
        return e;
    }
    EnvironmentManager* Manager(bool loadOnStart, bool testMode, Backgrounds background) {
        GameObject* root = Make("Environment");
        // Inactive while the fields are set, so the load on start sees the chosen background and
        // asset.
        root->SetActive(false);
        auto* m = root->AddComponent<EnvironmentManager>();
        // The manager gets a pointer to the asset, which lets tests edit the presets after it has
        // started.
        m->environments = &asset;
        m->loadOnStart = loadOnStart;
        m->testMode = testMode;
        m->background = background;
        root->SetActive(true);
        return m;
    }
    // The manager's children whose name begins with name.
    std::vector<GameObject*> Copies(const char* name) {
        std::vector<GameObject*> found;
        Transform* t = EnvironmentManager::Instance->transform();
        // A search backwards that may only match at position 0 is a test for "begins with".
        for (int i = 0; i < t->childCount(); ++i)
            if (t->GetChild(i)->gameObject()->name.rfind(name, 0) == 0)
                found.push_back(t->GetChild(i)->gameObject());
        return found;
    }

    Camera* camera = nullptr;
    Environments asset;
    GameObject* scenery = nullptr;
    GameObject* fogTemplate = nullptr;
    Material fogMaterial;
};
}  // namespace

TEST_F(EnvironmentManagerTest, OnlyThePresetNamedByTheBackgroundIsAppliedAndTheLastOneWins) {
    // Two presets share the name Water2, one blue and one green. Both match, and the green one
    // comes later in the list, so its colours are the ones left standing.
    asset.environments = {Preset("Water2", {0, 0, 1, 1}), Preset("Water3", {1, 0, 0, 1}),
                          Preset("Water2", {0, 1, 0, 1})};
    EnvironmentManager* m = Manager(true, false, Backgrounds::Water1);
    Frames(1);
    EXPECT_FALSE(RenderSettings::fog) << "no preset is named Water1";
    EXPECT_TRUE(Copies("Scenery").empty());

    // A preset with an empty name is added as bait: if a value without a name were turned into
    // empty text, it would match this one.
    asset.environments.push_back(Preset("", {1, 1, 1, 1}));
    m->LoadEnvironment(static_cast<Backgrounds>(7), true);
    EXPECT_FALSE(RenderSettings::fog) << "a value with no name selects no preset, not the unnamed one";
    asset.environments.pop_back();

    m->LoadEnvironment(Backgrounds::Water2, true);
    EXPECT_TRUE(RenderSettings::fog);
    EXPECT_FLOAT_EQ(RenderSettings::fogDensity, 0.02f);
    EXPECT_EQ(RenderSettings::fogColor, (Color{0, 1, 0, 1})) << "both Water2 presets apply, in list order";
    EXPECT_EQ(camera->clearFlags, CameraClearFlags::SolidColor);
    EXPECT_EQ(camera->backgroundColor, (Color{0, 1, 0, 1})) << "the camera takes the fog colour";
    EXPECT_EQ(RenderSettings::ambientMode, AmbientMode::Flat);
    EXPECT_EQ(RenderSettings::ambientLight, (Color{0.4f, 0.1f, 0.1f, 1}));
    EXPECT_FLOAT_EQ(RenderSettings::ambientIntensity, 1.5f);
    // Settings are replaced but objects are added: two matching presets leave two copies, and
    // loading again makes four.
    EXPECT_EQ(Copies("Scenery").size(), 2u) << "one scenery copy per applied preset";
    m->LoadEnvironment(Backgrounds::Water2, true);
    EXPECT_EQ(Copies("Scenery").size(), 4u) << "nothing removes earlier copies";
}

TEST_F(EnvironmentManagerTest, CameraColourSkyboxAmbientModeAndVerticalFogFollowTheirSwitches) {
    Environment e = Preset("Water1", {0.2f, 0.3f, 0.4f, 1});
    // With this off the camera must take its own colour, so the two colours are chosen to differ.
    e.camera.sameColorAsFog = false;
    e.camera.cameraColor = {0.9f, 0.8f, 0.7f, 1};
    e.lighting.ambientMode = AmbientMode::Trilight;
    e.verticalFog = {true, fogTemplate, 3.5f, -2.0f, {0.5f, 0.6f, 0.7f, 0.5f}};
    asset.environments = {e};
    // Kept for comparison, since the preset does carry an ambient colour that the Trilight mode
    // must leave unused.
    const Color ambientBefore = RenderSettings::ambientLight;
    Manager(true, false, Backgrounds::Water1);
    Frames(1);
    EXPECT_EQ(camera->backgroundColor, (Color{0.9f, 0.8f, 0.7f, 1}));
    EXPECT_EQ(RenderSettings::ambientLight, ambientBefore) << "only the flat mode takes the colour";
    EXPECT_FLOAT_EQ(RenderSettings::ambientIntensity, 1.5f) << "the intensity is always set";
    ASSERT_EQ(Copies("FogSheet").size(), 1u);
    GameObject* sheet = Copies("FogSheet")[0];
    // The height is the -2.0 given in the preset's vertical fog.
    EXPECT_EQ(sheet->transform()->position(), (Vector3{100, -2, 0}));
    Material* own = sheet->GetComponent<MeshRenderer>()->sharedMaterial.TryGet();
    // If the shared material were changed instead, the template and every other copy would change
    // with it.
    ASSERT_NE(own, &fogMaterial) << "the copy's own material is set, not the shared one";
    EXPECT_FLOAT_EQ(own->GetFloat("_IntersectionThresholdMax"), 3.5f);
    EXPECT_EQ(own->GetColor("_Color"), (Color{0.5f, 0.6f, 0.7f, 0.5f}));

    Material sky;
    // The asset is edited in place, and the next load has to read the new values.
    asset.environments[0].camera.backgroundType = CameraClearFlags::Skybox;
    asset.environments[0].camera.skybox = &sky;
    // The second argument is false: camera and sky are still set, but no objects are made, so the
    // one fog sheet from the start remains the only one.
    EnvironmentManager::Instance->LoadEnvironment(Backgrounds::Water1, false);
    EXPECT_EQ(camera->clearFlags, CameraClearFlags::Skybox);
    EXPECT_EQ(RenderSettings::skybox.TryGet(), &sky);
    EXPECT_EQ(Copies("FogSheet").size(), 1u) << "without instantiating, no fog object";
}

// Loading at start is off here, so everything that shows must come from the repeated loads of test
// mode.
TEST_F(EnvironmentManagerTest, TestModeFollowsAssetEditsEveryFixedStepAndCreatesNothing) {
    asset.environments = {Preset("Water1", {0, 0, 1, 1})};
    Manager(false, true, Backgrounds::Water1);
    // Stepped far enough for the repeated load to have run before the colours are read, and again
    // after the edit.
    Frames(2);
    EXPECT_EQ(RenderSettings::fogColor, (Color{0, 0, 1, 1}));
    asset.environments[0].fog.fogColor = {1, 1, 0, 1};
    asset.environments[0].lighting.intensityMultiplier = 0.25f;
    Frames(2);
    EXPECT_EQ(RenderSettings::fogColor, (Color{1, 1, 0, 1}));
    EXPECT_EQ(camera->backgroundColor, (Color{1, 1, 0, 1}));
    EXPECT_FLOAT_EQ(RenderSettings::ambientIntensity, 0.25f);
    // Test mode loads again and again; if each load made objects, the copies would grow without
    // end.
    EXPECT_TRUE(Copies("Scenery").empty());
}
