/*
 * Builds objects and assets from JSON, then checks them from two sides: selected fields are read
 * from the built components, and the result is dumped and compared with the input. The remaining
 * tests cover access by name and by flag: a material's main colour, mixer parameters that can be
 * changed and reset, and colour grading settings that are reachable only while their override is
 * on.
 */
#include <gtest/gtest.h>

#include "platform/audio/AudioMixer.h"
#include "platform/content/Content.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/PostProcessVolume.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "tests/support/EngineFixture.h"

namespace {

// Every key of `given` is in `dumped` with the same value (the dump also lists the defaults).
void ExpectSubset(const Json& given, const Json& dumped, const std::string& path = "") {
    if (given.is_object()) {
        // A failed ASSERT leaves only this call, not the whole test. The caller goes on with its
        // next key or element, so one run can report several mismatches, each with its path.
        ASSERT_TRUE(dumped.is_object()) << path;
        for (auto it = given.begin(); it != given.end(); ++it) {
            ASSERT_TRUE(dumped.contains(it.key())) << path << "/" << it.key();
            ExpectSubset(*it, dumped[it.key()], path + "/" + it.key());
        }
    } else if (given.is_array()) {
        // Arrays get no leeway for extra elements: the length must match, which also keeps
        // dumped[i] below in range.
        ASSERT_TRUE(dumped.is_array() && dumped.size() == given.size()) << path;
        for (size_t i = 0; i < given.size(); ++i)
            ExpectSubset(given[i], dumped[i], path + "/" + std::to_string(i));
    } else {
        // Leaves are compared exactly. The documents in these tests use fractions such as 0.25,
        // 0.5 and 7.5, which a float holds without loss; a value like 0.1 would come back changed
        // after being stored as a float.
        EXPECT_EQ(given, dumped) << path;
    }
}

using RenderContentTest = EngineTest;

TEST_F(RenderContentTest, ComponentsLoadFromContentAndDumpBack) {
    // The root's transform names no type and gets the plain kind, while the child asks for a
    // RectTransform, so both kinds are built from one document.
    const Json doc = Json::parse(R"({"objects": [{"id": 1, "name": "Root", "active": true, "layer": 0,
      "tag": "MainCamera",
      "transform": {"position": [0, 0, -10], "rotation": [0, 0, 0, 1], "scale": [1, 1, 1]},
      "components": [
        {"type": "Camera", "orthographic": true, "orthographicSize": 7.5, "clearFlags": 2,
         "backgroundColor": [0.25, 0.5, 1, 1]},
        {"type": "PostProcessVolume", "hasColorGrading": true, "colorGrading": {"saturation": -50}},
        {"type": "ParticleSystem", "main": {"startColor": [1, 0, 0, 1], "startLifetime": 0.5, "loop": false},
         "emission": {"bursts": [{"time": 0, "count": 12}, {"time": 0.25, "count": 4, "cycles": 2}]}},
        {"type": "LineRenderer", "positions": [[0, 0, 0], [1, 2, 3]], "startWidth": 0.25},
        {"type": "AudioSource", "volume": 0.5, "loop": true}
      ],
      "children": [{"id": 2, "name": "Label", "active": false, "layer": 5,
        "transform": {"type": "RectTransform", "anchorMin": [0, 1], "anchorMax": [0, 1], "pivot": [0, 1],
                      "sizeDelta": [300, 80], "anchoredPosition": [20, -40]},
        "components": [
          {"type": "Image", "imageType": 3, "fillMethod": 0, "fillAmount": 0.75, "color": [1, 1, 1, 0.5]},
          {"type": "CanvasGroup", "alpha": 0.25, "interactable": false},
          {"type": "Text", "text": "Level 12", "fontSize": 48, "alignment": 4},
          {"type": "TextMesh", "text": "+5", "color": [0, 1, 0, 1], "anchor": 4},
          {"type": "Animator", "speed": 2, "updateMode": 2}
        ]}]}]})");
    LoadReport report{"scene.json", {}};
    auto roots = Content::BuildObjects(doc, report);
    // The streamed message is evaluated only when the assertion fails, so front() is not called on
    // an empty error list.
    ASSERT_TRUE(report.ok()) << report.errors.front();
    ASSERT_EQ(roots.size(), 1u);

    // The list returned by BuildObjects owns the tree, so the raw pointers taken from here on are
    // good only while `roots` lives.
    GameObject* root = roots[0].get();
    auto* cam = root->GetComponent<Camera>();
    EXPECT_TRUE(cam->orthographic);
    EXPECT_EQ(cam->clearFlags, CameraClearFlags::SolidColor);
    EXPECT_EQ(root->GetComponent<PostProcessVolume>()->GetColorGrading().saturation, -50.0f);
    EXPECT_EQ(root->GetComponent<ParticleSystem>()->emission.bursts[1].cycles, 2);
    auto* label = root->children()[0].get();
    auto* image = label->GetComponent<Image>();
    // The document stores enums as numbers: imageType 3 must arrive as Filled, just as clearFlags
    // 2 arrived as SolidColor above.
    EXPECT_EQ(image->type, Image::Type::Filled);
    EXPECT_EQ(image->fillAmount(), 0.75f);
    // The cast is unchecked and relies on the child's transform having been declared as a
    // RectTransform in the document.
    EXPECT_EQ(static_cast<RectTransform*>(label->transform())->anchoredPosition(), Vector2(20, -40));

    // Dumping a single root gives the same outer "objects" list as the input, so the document can
    // be compared from its top level down.
    ExpectSubset(doc, Content::Dump(*root));
}

TEST_F(RenderContentTest, AssetsLoadFromContentAndDumpBack) {
    struct Case {
        const char* json;
    };
    const Case cases[] = {
        {R"({"type": "Material", "shader": "Unlit", "color": [1, 0.5, 0, 1], "texture": "textures/band",
             "floats": {"_Glossiness": 0.25}, "ints": {"_Mode": 2}, "colors": {"_EmissionColor": [0, 0, 1, 1]}})"},
        {R"({"type": "AudioMixer", "exposedParameters": {"MusicVolume": -10, "SfxVolume": 0}})"},
        {R"({"type": "Sprite", "texture": "atlas", "textureWidth": 1024, "textureHeight": 512,
             "rect": [0, 0, 128, 256]})"},
        {R"({"type": "AnimatorController", "parameters": [{"name": "Go", "type": 9}],
             "states": [{"name": "A", "motion": {"length": 0.5, "tracks": [{"property": "localScale",
                 "keys": [{"time": 0, "value": [1, 1, 1]}, {"time": 0.5, "value": [2, 2, 2]}]}]},
                 "transitions": [{"destinationState": "B", "conditions": [{"mode": 1, "parameter": "Go"}]}]},
                        {"name": "B"}]})"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        Json doc = Json::parse(c.json);
        LoadReport report{"asset.json", {}};
        auto asset = Content::BuildAsset(doc, report);
        ASSERT_TRUE(report.ok()) << report.errors.front();
        // The "type" key is part of the comparison too, so the dump has to name the asset's type
        // as well as its fields.
        ExpectSubset(doc, Content::DumpFields(*asset));
    }
}

TEST_F(RenderContentTest, MaterialMainColourAndMixerParameters) {
    LoadReport report{"m.json", {}};
    auto made = Content::BuildAsset(
        Json::parse(R"({"type": "Material", "colors": {"_Color": [0, 1, 0, 1]}})"), report);
    auto* m = dynamic_cast<Material*>(made.get());
    ASSERT_NE(m, nullptr);
    // A "_Color" entry in the named colours must land in the material's own colour field.
    EXPECT_EQ(m->color, Color::green());

    auto mixerMade = Content::BuildAsset(
        Json::parse(R"({"type": "AudioMixer", "exposedParameters": {"Music": -10}})"), report);
    auto* mixer = dynamic_cast<AudioMixer*>(mixerMade.get());
    ASSERT_NE(mixer, nullptr);
    // Starts at a value that no step expects, so a GetFloat that reports success without writing
    // would be noticed.
    float value = 1.0f;
    EXPECT_TRUE(mixer->GetFloat("Music", value));
    EXPECT_EQ(value, -10.0f);
    EXPECT_TRUE(mixer->SetFloat("Music", -80.0f));
    EXPECT_TRUE(mixer->GetFloat("Music", value));
    EXPECT_EQ(value, -80.0f);
    // Setting a name that was not exposed fails and does not create it: the read that follows
    // fails as well and leaves `value` at -80.
    EXPECT_FALSE(mixer->SetFloat("Voices", 0.0f));
    EXPECT_FALSE(mixer->GetFloat("Voices", value));
    EXPECT_EQ(value, -80.0f);
    // Clearing drops the value set at run time and brings back the loaded one, here from -80 to
    // -10.
    EXPECT_TRUE(mixer->ClearFloat("Music"));
    EXPECT_TRUE(mixer->GetFloat("Music", value));
    EXPECT_EQ(value, -10.0f);
}

TEST_F(RenderContentTest, SaturationNeedsTheColourGradingOverride) {
    auto* volume = Make("Post")->AddComponent<PostProcessVolume>();
    EXPECT_EQ(volume->TryGetColorGrading(), nullptr);
    // The two accessors differ only in how they report a missing override: the Try form returns
    // null, this one throws.
    EXPECT_THROW(volume->GetColorGrading(), NullReferenceError);
    volume->hasColorGrading = true;
    volume->GetColorGrading().saturation = -100.0f;
    // The change made through the reference is visible through the pointer, so both accessors
    // reach the same settings rather than a copy.
    EXPECT_EQ(volume->TryGetColorGrading()->saturation, -100.0f);
}

}  // namespace
