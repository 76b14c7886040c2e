/*
 * Checks how cameras turn world points into screen pixels and back, and which camera counts as the
 * main one. Each projection test sets the screen size first, since the aspect ratio and the pixel
 * results come from it. Screen points carry the depth in front of the camera as z, and that depth
 * is what lets ScreenToWorldPoint undo WorldToScreenPoint.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/Input.h"
#include "platform/render/Camera.h"
#include "tests/support/EngineFixture.h"

namespace {

// Puts the screen size back after a test that changes it.
struct ScreenGuard {
    // The size is taken when the guard is built. As a member of the fixture it is built and
    // destroyed with each test, so the size comes back even when an assertion ends the test early.
    int width = Screen::width, height = Screen::height;
    ~ScreenGuard() {
        Screen::width = width;
        Screen::height = height;
    }
};

void ExpectNear(Vector3 a, Vector3 b, float tolerance) {
    EXPECT_NEAR(a.x, b.x, tolerance);
    EXPECT_NEAR(a.y, b.y, tolerance);
    EXPECT_NEAR(a.z, b.z, tolerance);
}

class CameraTest : public EngineTest {
  protected:
    Camera* MakeCamera(const std::string& name, const std::string& tag = Camera::MainCameraTag) {
        GameObject* g = Make(name);
        g->tag = tag;
        return g->AddComponent<Camera>();
    }
    ScreenGuard screen;
};

TEST_F(CameraTest, WorldScreenRoundTripsForBothProjections) {
    Screen::width = 1000;
    Screen::height = 2000;
    struct Case {
        const char* what;
        bool orthographic;
        Vector3 position;
        Vector3 euler;
    };
    const Case cases[] = {
        {"perspective at the origin", false, {0, 0, 0}, {0, 0, 0}},
        {"perspective moved and turned", false, {3, -2, -40}, {20, -35, 10}},
        {"perspective looking back", false, {0, 5, 30}, {0, 180, 0}},
        {"orthographic at the origin", true, {0, 0, -10}, {0, 0, 0}},
        {"orthographic turned", true, {1, 2, 3}, {-30, 60, 15}},
    };
    const Vector3 points[] = {{0, 0, 10}, {1.5f, -2, 25}, {-4, 3, 7}, {0.25f, 8, 60}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Camera* cam = MakeCamera(c.what);
        cam->orthographic = c.orthographic;
        cam->orthographicSize = 12;
        cam->fieldOfView = 50;
        cam->transform()->SetPosition(c.position);
        cam->transform()->SetEulerAngles(c.euler);
        for (Vector3 local : points) {
            // Points placed in front of the camera, whatever its pose.
            Vector3 world = cam->transform()->TransformPoint(local);
            Vector3 screen = cam->WorldToScreenPoint(world);
            // Depth is measured along the camera's forward axis, so it equals the local z in
            // whatever pose.
            EXPECT_NEAR(screen.z, local.z, 1e-3f);
            ExpectNear(cam->ScreenToWorldPoint(screen), world, 2e-3f);
            // The ray through the point's pixel passes through the point.
            Ray ray = cam->ScreenPointToRay(screen);
            Vector3 toPoint = world - ray.origin;
            // The ray need not start at the camera (an orthographic one starts on the near plane),
            // so the distance along it is found by projecting onto its direction.
            float along = Vector3::Dot(toPoint, ray.direction);
            ExpectNear(ray.GetPoint(along), world, 2e-3f);
        }
    }
}

TEST_F(CameraTest, FrustumEdgesLandOnScreenEdges) {
    Screen::width = 1000;
    Screen::height = 2000;
    Camera* cam = MakeCamera("Main");
    cam->fieldOfView = 90;  // half-height at depth d is d
    ExpectNear(cam->WorldToScreenPoint({0, 0, 10}), {500, 1000, 10}, 1e-3f);
    // The aspect is 0.5, so at depth 10 the view reaches 10 up and 5 across: this is the top right
    // corner.
    ExpectNear(cam->WorldToScreenPoint({5, 10, 10}), {1000, 2000, 10}, 1e-2f);
    ExpectNear(cam->ScreenToWorldPoint({0, 0, 4}), {-2, -4, 4}, 1e-4f);

    cam->orthographic = true;
    cam->orthographicSize = 6;  // 6 up, 3 across at aspect 0.5
    ExpectNear(cam->WorldToScreenPoint({3, -6, 50}), {1000, 0, 50}, 1e-2f);
    // Pixel 250 of 1000 is halfway from the centre to the left edge, -1.5 of 3; 1500 of 2000 is
    // halfway up, 3 of 6.
    ExpectNear(cam->ScreenToWorldPoint({250, 1500, 30}), {-1.5f, 3, 30}, 1e-4f);
    Ray ray = cam->ScreenPointToRay({250, 1500, 0});
    ExpectNear(ray.direction, Vector3::forward(), 1e-6f);
    ExpectNear(ray.origin, {-1.5f, 3, cam->nearClipPlane}, 1e-4f);
}

TEST_F(CameraTest, ViewportRectOffsetsScreenPoints) {
    Screen::width = 1000;
    Screen::height = 1000;
    Camera* cam = MakeCamera("Main");
    cam->rect = {0.5f, 0, 0.5f, 1};  // the right half
    // The camera covers pixels 500 to 1000 across, so its centre is at 750.
    ExpectNear(cam->WorldToScreenPoint({0, 0, 10}), {750, 500, 10}, 1e-3f);
    ExpectNear(cam->ScreenToWorldPoint(cam->WorldToScreenPoint({1, 2, 10})), {1, 2, 10}, 1e-3f);
}

TEST_F(CameraTest, MainIsTheFirstEnabledCameraTaggedMainCamera) {
    EXPECT_EQ(Camera::main(), nullptr);
    Camera* untagged = MakeCamera("Side", "Untagged");
    EXPECT_EQ(Camera::main(), nullptr);

    Camera* disabled = MakeCamera("Disabled");
    disabled->SetEnabled(false);
    Camera* inactive = MakeCamera("Inactive");
    inactive->gameObject()->SetActive(false);
    Camera* first = MakeCamera("First");
    Camera* second = MakeCamera("Second");
    EXPECT_EQ(Camera::main(), first);

    Destroy(first->gameObject());
    Frames(1);
    EXPECT_EQ(Camera::main(), second);
    disabled->SetEnabled(true);
    // Order of creation decides, not of enabling: this camera was made before Second, so it takes
    // over once enabled.
    EXPECT_EQ(Camera::main(), disabled);
    EXPECT_EQ(Camera::allCameras(), (std::vector<Camera*>{untagged, disabled, second}));
}

}  // namespace
