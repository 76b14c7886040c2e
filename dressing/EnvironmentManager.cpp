/*
 * Applies named presets to the global render settings and the main camera. Start and FixedUpdate
 * both go through LoadEnvironment, which turns the enum value into a name and passes each matching
 * preset to SetEnvironmentSettings. Settings are simply overwritten, but each instantiation adds
 * another child object, so the repeated path in FixedUpdate passes false.
 */
#include "dressing/EnvironmentManager.h"

#include "platform/core/Engine.h"
#include "platform/core/Reflection.h"
#include "platform/core/TypeRegistry.h"
#include "platform/render/MeshRenderer.h"

REGISTER_COMPONENT_NAMED(Vek::EnvironmentManager, "Vek.EnvironmentManager");

namespace Vek {

// Returns an empty string rather than null for an unknown value, which lets callers build a string
// from it or test its first character. A new background needs a case here and a preset whose ID
// matches exactly.
const char* EnvironmentManager::BackgroundName(Backgrounds background) {
    switch (background) {
        case Backgrounds::Water1:
            return "Water1";
        case Backgrounds::Water2:
            return "Water2";
    }
    return "";
}

void EnvironmentManager::Start() {
    if (loadOnStart) LoadEnvironment(background, true);
}

void EnvironmentManager::FixedUpdate() {
    if (testMode) LoadEnvironment(background, false);
}

void EnvironmentManager::LoadEnvironment(Backgrounds backgroundID, bool instantiatePrefabs) {
    if (!environments) return;
    const std::string name = BackgroundName(backgroundID);
    // A value without a name selects nothing, not the presets whose ID is empty.
    if (name.empty()) return;
    // Doesn't stop at the first match: presets sharing an ID each create their objects, and the
    // later one overwrites the settings they both write.
    for (const Environment& e : environments->environments)
        if (e.environmentID == name)
            SetEnvironmentSettings(e.environmentPrefab, e.fog, e.camera, e.path, e.lighting, e.verticalFog,
                                   instantiatePrefabs);
}

void EnvironmentManager::SetEnvironmentSettings(const Ref<GameObject>& prefab, const Fog& fog,
                                                const CameraBackground& camera, const EnvPath& /*path*/,
                                                const EnvLighting& lighting, const VerticalFog& verticalFog,
                                                bool instantiate) {
    if (prefab && instantiate)
        Instantiate(prefab.Raw(), Vector3::zero(), Quaternion::identity(), transform());

    RenderSettings::fog = fog.fog;
    RenderSettings::fogColor = fog.fogColor;
    RenderSettings::fogDensity = fog.fogDistance;

    // Without a main camera the skybox is left unchanged too, although it belongs to the global
    // settings.
    if (Camera* main = Camera::main()) {
        main->clearFlags = camera.backgroundType;
        if (camera.backgroundType == CameraClearFlags::Skybox)
            RenderSettings::skybox = camera.skybox;
        else
            main->backgroundColor = camera.sameColorAsFog ? fog.fogColor : camera.cameraColor;
    }

    RenderSettings::ambientMode = lighting.ambientMode;
    // Other ambient modes leave the previous ambientLight value in place.
    if (lighting.ambientMode == AmbientMode::Flat) RenderSettings::ambientLight = lighting.ambientColor;
    RenderSettings::ambientIntensity = lighting.intensityMultiplier;

    // Depends on instantiate as well, so test mode doesn't carry edits of the vertical fog over to
    // an object already created.
    if (verticalFog.verticalFog && verticalFog.vFogPrefab && instantiate) {
        GameObject* fogObject =
            Instantiate(verticalFog.vFogPrefab.Raw(), Vector3::zero(), Quaternion::identity(), transform());
        // Set after parenting, which replaces the zero position passed to Instantiate.
        fogObject->transform()->SetPosition({100.0f, verticalFog.vFogHeight, 0.0f});
        if (auto* renderer = fogObject->GetComponent<MeshRenderer>()) {
            if (Material* own = renderer->material()) {
                own->SetFloat("_IntersectionThresholdMax", verticalFog.vFogItensity);
                own->SetColor("_Color", verticalFog.fogColor);
            }
        }
    }
}

void EnvironmentManager::Fields(FieldVisitor& v) {
    Behaviour::Fields(v);
    v("background", background);
    v("environments", environments);
    v("testMode", testMode);
    v("loadOnStart", loadOnStart);
    // Checked after the field has been visited, and only when reading. A stored 2 has no name, so
    // it is reported with the field's path instead of silently selecting no preset.
    if (v.IsReading() && !*BackgroundName(background))
        v.Error(v.path() + "/background",
                "must be 0 (Water1) or 1 (Water2), got " + std::to_string(static_cast<int32_t>(background)));
}

}  // namespace Vek
