/*
 * Finds the active cameras and converts points between world, viewport and screen space. Screen
 * conversions go through the viewport, whose 0..1 range covers the camera's rect, and then through
 * the transform and projection. The z of a point stays the distance along the camera's forward
 * axis throughout, which lets a converted point be turned back. Nothing is cached, so results
 * follow the current transform, rect and screen size.
 */
#include "platform/render/Camera.h"

#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/Input.h"
#include "platform/core/Reflection.h"
#include "platform/core/TypeRegistry.h"

REGISTER_COMPONENT(Camera);

Camera* Camera::main() {
    for (Camera* c : FindObjectsOfType<Camera>())
        if (c->isActiveAndEnabled() && c->gameObject()->tag == MainCameraTag) return c;
    return nullptr;
}

std::vector<Camera*> Camera::allCameras() {
    std::vector<Camera*> out;
    for (Camera* c : FindObjectsOfType<Camera>())
        if (c->isActiveAndEnabled()) out.push_back(c);
    return out;
}

float Camera::pixelWidth() const {
    return static_cast<float>(Screen::width) * rect.width;
}
float Camera::pixelHeight() const {
    return static_cast<float>(Screen::height) * rect.height;
}

// A viewport without height gives 1, which avoids a division by zero.
float Camera::aspect() const {
    float h = pixelHeight();
    return h > 0.0f ? pixelWidth() / h : 1.0f;
}

// The transform's scale is replaced by one, so a scaled camera object does not distort the view
// and view z stays in world units.
Matrix4x4 Camera::worldToCameraMatrix() const {
    const Transform* t = transform();
    return Matrix4x4::TRS(t->position(), t->rotation(), Vector3::one()).inverse();
}

Matrix4x4 Camera::projectionMatrix() const {
    float a = aspect();
    if (orthographic)
        return Matrix4x4::Ortho(-orthographicSize * a, orthographicSize * a, -orthographicSize,
                                orthographicSize, nearClipPlane, farClipPlane);
    return Matrix4x4::Perspective(fieldOfView, a, nearClipPlane, farClipPlane);
}

Vector3 Camera::WorldToViewportPoint(Vector3 world) const {
    Vector3 view = worldToCameraMatrix().MultiplyPoint3x4(world);
    Vector4 clip = projectionMatrix() * Vector4(view.x, view.y, view.z, 1.0f);
    // A point in the camera's own plane has no perspective projection; keep it finite.
    float w = std::fabs(clip.w) < 1e-12f ? 1e-12f : clip.w;
    // Maps -1..1 to 0..1, so a projected x of 0.5 becomes 0.75. Returns view.z rather than the
    // projected depth, since ViewportToWorldPoint expects a distance.
    return {(clip.x / w + 1.0f) * 0.5f, (clip.y / w + 1.0f) * 0.5f, view.z};
}

Vector3 Camera::ViewportToWorldPoint(Vector3 viewport) const {
    // Straight from the frustum's shape rather than through the inverse projection: exact at any depth.
    float nx = viewport.x * 2.0f - 1.0f, ny = viewport.y * 2.0f - 1.0f, depth = viewport.z;
    // In perspective the visible half height grows with depth: at 60 degrees and depth 10 it is 10
    // * tan(30°), about 5.77. An orthographic view has the same height at every depth.
    float halfHeight =
        orthographic ? orthographicSize : depth * std::tan(fieldOfView * Mathf::Deg2Rad * 0.5f);
    Vector3 view{nx * halfHeight * aspect(), ny * halfHeight, depth};
    const Transform* t = transform();
    return t->position() + t->rotation() * view;
}

// Takes off the rect's offset before scaling: on a screen 800 wide with rect.x and rect.width 0.5,
// pixel 600 gives (600 - 400) / 400 = 0.5. A viewport of no width or height gives 0 on that axis.
Vector3 Camera::ScreenToViewport(Vector3 screen) const {
    float w = pixelWidth(), h = pixelHeight();
    return {w > 0 ? (screen.x - rect.x * Screen::width) / w : 0.0f,
            h > 0 ? (screen.y - rect.y * Screen::height) / h : 0.0f, screen.z};
}

Vector3 Camera::ViewportToScreen(Vector3 viewport) const {
    return {rect.x * Screen::width + viewport.x * pixelWidth(),
            rect.y * Screen::height + viewport.y * pixelHeight(), viewport.z};
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
    return ViewportToScreen(WorldToViewportPoint(world));
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const {
    return ViewportToWorldPoint(ScreenToViewport(screen));
}

Ray Camera::ScreenPointToRay(Vector3 screen) const {
    Vector3 vp = ScreenToViewport(screen);
    Vector3 nearPoint = ViewportToWorldPoint({vp.x, vp.y, nearClipPlane});
    if (orthographic) return Ray(nearPoint, transform()->forward());
    // Perspective rays spread out from the camera's position, so any point at a positive depth
    // under the pixel gives the direction; depth 1 is enough. Orthographic rays are parallel and
    // have already returned with the forward axis.
    Vector3 unitDepth = ViewportToWorldPoint({vp.x, vp.y, 1.0f});
    return Ray(nearPoint, unitDepth - transform()->position());
}

void Camera::Fields(FieldVisitor& v) {
    Behaviour::Fields(v);
    v("orthographic", orthographic);
    v("orthographicSize", orthographicSize);
    v("fieldOfView", fieldOfView);
    v("nearClipPlane", nearClipPlane);
    v("farClipPlane", farClipPlane);
    v("clearFlags", clearFlags);
    v("backgroundColor", backgroundColor);
    v("depth", depth);
    v("rect", rect);
    v("cullingMask", cullingMask);
}
