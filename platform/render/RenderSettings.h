// Scene-wide render settings: distance fog, ambient light and the sky box. Global to the engine; they stay
// until changed (Engine::Reset puts them back to their defaults).
#pragma once

#include "platform/core/Math.h"
#include "platform/render/Material.h"

enum class FogMode { Linear = 1, Exponential = 2, ExponentialSquared = 3 };
// Where ambient light comes from; Flat uses ambientLight alone.
enum class AmbientMode { Skybox = 0, Trilight = 1, Flat = 3, Custom = 4 };

class RenderSettings {
  public:
    RenderSettings() = delete;

    static inline bool fog = false;
    static inline Color fogColor = {0.5f, 0.5f, 0.5f, 1.0f};
    static inline FogMode fogMode = FogMode::ExponentialSquared;
    // For the exponential modes.
    static inline float fogDensity = 0.01f;
    // For the linear mode, in world units from the camera.
    static inline float fogStartDistance = 0.0f;
    static inline float fogEndDistance = 300.0f;
    static inline AmbientMode ambientMode = AmbientMode::Skybox;
    // The flat ambient colour (the sky colour of the trilight mode).
    static inline Color ambientLight = {0.212f, 0.227f, 0.259f, 1.0f};
    static inline float ambientIntensity = 1.0f;
    // Drawn behind everything by cameras that clear to the sky box.
    static inline Ref<Material> skybox;

    // Back to the defaults above.
    static void Reset();
};
