// Dresses a scene from a named preset: creates its scenery and applies its distance fog, the main camera's
// background, the ambient light and an optional vertical-fog object to the engine's render settings.
#pragma once

#include <cstdint>
#include <string>

#include "dressing/Environments.h"
#include "kit/SceneSingleton.h"

namespace Vek {

class EnvironmentManager : public SceneSingleton<EnvironmentManager> {
  public:
    enum class Backgrounds : int32_t { Water1 = 0, Water2 = 1 };

    // The preset to apply.
    Backgrounds background = Backgrounds::Water1;
    Ref<Environments> environments;
    // Re-applies the preset's settings every fixed step, creating nothing (asset edits show at once).
    bool testMode = false;
    // Applies the preset, creating its objects, on the first frame.
    bool loadOnStart = false;

    // The name of a background value ("Water1", "Water2"); empty for a value that has none.
    static const char* BackgroundName(Backgrounds background);

    void Start() override;
    void FixedUpdate() override;
    // Applies every preset whose ID is the background's name, in list order.
    void LoadEnvironment(Backgrounds backgroundID, bool instantiatePrefabs);
    // Applies one preset's parts.
    void SetEnvironmentSettings(const Ref<GameObject>& prefab, const Fog& fog, const CameraBackground& camera,
                                const EnvPath& path, const EnvLighting& lighting,
                                const VerticalFog& verticalFog, bool instantiate);

    void Fields(FieldVisitor& v) override;
};

}  // namespace Vek
