// Environment presets: distance fog, camera background, ambient light and a vertical-fog object, each
// record as the preset asset stores it, and the asset holding the list.
#pragma once

#include <string>
#include <vector>

#include "platform/core/Asset.h"
#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/RenderSettings.h"

struct Fog {
    bool fog = false;
    // Written as the fog density.
    float fogDistance = 0.0f;
    Color fogColor = Color::white();
    void Fields(FieldVisitor& v);
};

struct CameraBackground {
    CameraClearFlags backgroundType = CameraClearFlags::SolidColor;
    Ref<Material> skybox;
    bool sameColorAsFog = true;
    Color cameraColor = Color::white();
    void Fields(FieldVisitor& v);
};

// Carried with the preset; nothing applies it.
struct EnvPath {
    Ref<GameObject> pathPrefab;
    Ref<Material> pathMaterial;
    void Fields(FieldVisitor& v);
};

struct EnvLighting {
    AmbientMode ambientMode = AmbientMode::Flat;
    Color ambientColor = Color::white();
    float intensityMultiplier = 1.0f;
    void Fields(FieldVisitor& v);
};

struct VerticalFog {
    bool verticalFog = false;
    Ref<GameObject> vFogPrefab;
    float vFogItensity = 0.0f;
    // World height of the fog object.
    float vFogHeight = 0.0f;
    Color fogColor = Color::white();
    void Fields(FieldVisitor& v);
};

// One preset, selected by the name of a background value.
struct Environment {
    std::string environmentID;
    Ref<GameObject> environmentPrefab;
    Fog fog;
    CameraBackground camera;
    EnvPath path;
    EnvLighting lighting;
    VerticalFog verticalFog;
    void Fields(FieldVisitor& v);
};

class Environments : public Asset {
  public:
    std::vector<Environment> environments;
    void Fields(FieldVisitor& v) override;
};
