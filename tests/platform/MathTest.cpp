/*
 * Pins down the conventions of the vector, quaternion and matrix types by applying them to known
 * vectors and comparing within a small tolerance, since the trigonometry rounds.
 */
#include <gtest/gtest.h>

#include "platform/core/Math.h"

namespace {
void ExpectNear(Vector3 a, Vector3 b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}
}  // namespace

// The three turns together fix the sign of rotation: about z, x goes to y; about y, z goes to x;
// about x, y goes to z.
TEST(Math, ZTurnOfNinetyMapsRightOntoUp) {
    ExpectNear(Quaternion::Euler(0, 0, 90) * Vector3::right(), Vector3::up());
    ExpectNear(Quaternion::Euler(0, 90, 0) * Vector3::forward(), Vector3::right());
    ExpectNear(Quaternion::Euler(90, 0, 0) * Vector3::up(), Vector3::forward());
}

TEST(Math, EulerAnglesRoundTrip) {
    const Vector3 cases[] = {{10, 20, 30}, {0, 0, 90}, {45, 180, 270}, {350, 5, 120}, {90, 30, 0}};
    for (Vector3 e : cases) {
        Quaternion q = Quaternion::Euler(e);
        Quaternion back = Quaternion::Euler(q.eulerAngles());
        // Compares the turns and not the angles, because different angle triples can describe one
        // turn, as happens with x at 90.
        EXPECT_LT(Quaternion::Angle(q, back), 0.05f) << e;
    }
    ExpectNear(Quaternion::Euler(10, 20, 30).eulerAngles(), {10, 20, 30}, 1e-3f);
}

TEST(Math, MatrixInverseUndoesTrs) {
    // The unequal scale makes the order of scaling and turning matter, so the inverse must undo
    // them in reverse.
    Matrix4x4 m = Matrix4x4::TRS({1, 2, 3}, Quaternion::Euler(10, 50, 80), {2, 3, 0.5f});
    Vector3 p{0.3f, -4, 7};
    ExpectNear(m.inverse().MultiplyPoint3x4(m.MultiplyPoint3x4(p)), p);
}

TEST(Math, LookRotationPointsForward) {
    Vector3 dir = Vector3(1, 2, 3).normalized();
    ExpectNear(Quaternion::LookRotation(dir) * Vector3::forward(), dir);
}
