/*
 * Puts the scene-wide settings back to their defaults and hooks that into the engine's reset.
 */
#include "platform/render/RenderSettings.h"

#include "platform/core/Engine.h"

void RenderSettings::Reset() {
    // These values repeat the initialisers in the class, so a new default has to be entered in
    // both places.
    fog = false;
    fogColor = {0.5f, 0.5f, 0.5f, 1.0f};
    fogMode = FogMode::ExponentialSquared;
    fogDensity = 0.01f;
    fogStartDistance = 0.0f;
    fogEndDistance = 300.0f;
    ambientMode = AmbientMode::Skybox;
    ambientLight = {0.212f, 0.227f, 0.259f, 1.0f};
    ambientIntensity = 1.0f;
    skybox = nullptr;
}

namespace {
// The comma expression yields true, so initialising this constant makes the call before any
// explicit reset step is needed.
const bool resetWithTheEngine = (Engine::AddResetStep(&RenderSettings::Reset), true);
}  // namespace
