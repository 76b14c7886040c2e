// A camera: where the scene is seen from and how it is projected onto the screen.
//
// Left-handed, as everywhere in the engine: the camera looks down its local +z, +y is up on screen.
// Screen points are pixels from the bottom left of the screen (platform/Input.h, Screen) with z the
// distance in world units in front of the camera, along its forward axis. `rect` is the part of the
// screen the camera draws to, in fractions of the screen.
#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/render/Material.h"

// What the camera clears the screen to before drawing.
enum class CameraClearFlags { Skybox = 1, SolidColor = 2, Depth = 3, Nothing = 4 };

class Camera : public Behaviour {
  public:
    // The tag that marks the main camera.
    static constexpr const char* MainCameraTag = "MainCamera";

    bool orthographic = false;
    // Half the height of the view in world units, for an orthographic camera.
    float orthographicSize = 5.0f;
    // Vertical field of view in degrees, for a perspective camera.
    float fieldOfView = 60.0f;
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    CameraClearFlags clearFlags = CameraClearFlags::Skybox;
    Color backgroundColor = {0.19f, 0.3f, 0.47f, 0.0f};
    // Cameras draw in increasing depth.
    float depth = 0.0f;
    // Viewport in fractions of the screen.
    Rect rect = {0, 0, 1, 1};
    // Layers drawn (bit per layer).
    int cullingMask = -1;

    // The first enabled camera tagged "MainCamera" on an active object of the loaded scenes, or null.
    static Camera* main();
    // Every enabled camera on an active object of the loaded scenes, in hierarchy order.
    static std::vector<Camera*> allCameras();

    // Viewport size in pixels.
    float pixelWidth() const;
    float pixelHeight() const;
    float aspect() const;

    // World to camera space (camera at the origin looking down +z, scale ignored).
    Matrix4x4 worldToCameraMatrix() const;
    // Camera space to clip space (x, y, z in -1..1 after the divide).
    Matrix4x4 projectionMatrix() const;

    // World point to screen pixels; z is the distance in front of the camera (negative behind it).
    Vector3 WorldToScreenPoint(Vector3 world) const;
    // Screen pixels with z the distance in front of the camera to a world point.
    Vector3 ScreenToWorldPoint(Vector3 screen) const;
    // World point to the viewport (0..1 across the camera's rect); z as for screen points.
    Vector3 WorldToViewportPoint(Vector3 world) const;
    Vector3 ViewportToWorldPoint(Vector3 viewport) const;
    // The ray from the camera through a screen point (z ignored), starting on the near plane.
    Ray ScreenPointToRay(Vector3 screen) const;

    void Fields(FieldVisitor& v) override;

  private:
    Vector3 ScreenToViewport(Vector3 screen) const;
    Vector3 ViewportToScreen(Vector3 viewport) const;
};
