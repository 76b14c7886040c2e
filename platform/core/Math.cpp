/*
 * Holds the longer rotation and matrix routines behind the value types, plus their stream output.
 * Rotations are built from axes or directions as quaternions, and TRS turns one into matrix
 * columns by rotating the scaled axes. The projections write into a matrix that starts as
 * identity, and the Multiply methods differ only in the w they feed in and whether they divide by
 * the result. Degenerate input mostly falls back to identity instead of dividing by zero.
 */
#include "platform/core/Math.h"

namespace {
// Brings an angle into [0, 360): -90 becomes 270. Values within 1e-4 of a full turn become 0, so
// rounding noise around zero does not show up as 359.9999.
float WrapDegrees(float d) {
    float r = std::fmod(d, 360.0f);
    if (r < 0) r += 360.0f;
    if (r >= 360.0f - 1e-4f) r = 0.0f;
    return r;
}
}  // namespace

Vector3 Quaternion::eulerAngles() const {
    // The matrix entries below are valid only for a unit quaternion.
    Quaternion q = normalized();
    float r00 = 1 - 2 * (q.y * q.y + q.z * q.z);
    float r02 = 2 * (q.x * q.z + q.w * q.y);
    float r10 = 2 * (q.x * q.y + q.w * q.z);
    float r11 = 1 - 2 * (q.x * q.x + q.z * q.z);
    float r12 = 2 * (q.y * q.z - q.w * q.x);
    float r20 = 2 * (q.x * q.z - q.w * q.y);
    float r22 = 1 - 2 * (q.x * q.x + q.y * q.y);
    // Rounding can push the sine slightly past 1, where asin would return NaN.
    float sx = Mathf::Clamp(-r12, -1.0f, 1.0f);
    float ex = std::asin(sx);
    float ey, ez;
    if (std::fabs(sx) < 0.99999f) {
        ey = std::atan2(r02, r22);
        ez = std::atan2(r10, r11);
    } else {  // gimbal lock: fold z into y
        // Near x = 90 only y - z can be recovered, and near -90 only y + z. Euler(90, 30, 10)
        // therefore reads back as about (90, 20, 0), which is the same rotation.
        ey = std::atan2(-r20, r00);
        ez = 0;
    }
    return {WrapDegrees(ex * Mathf::Rad2Deg), WrapDegrees(ey * Mathf::Rad2Deg), WrapDegrees(ez * Mathf::Rad2Deg)};
}

Quaternion Quaternion::SlerpUnclamped(Quaternion a, Quaternion b, float t) {
    float d = Dot(a, b);
    // q and -q are the same rotation; flipping one takes the shorter way round.
    if (d < 0) {
        b = {-b.x, -b.y, -b.z, -b.w};
        d = -d;
    }
    // Nearly equal inputs would divide by a sine close to zero below.
    if (d > 0.9995f) return Lerp(a, b, t);
    float theta = std::acos(std::min(d, 1.0f));
    float s = std::sin(theta);
    // With theta at 90 degrees and t = 0.5 both weights are about 0.707, which keeps the blend at
    // unit length.
    float wa = std::sin((1 - t) * theta) / s, wb = std::sin(t * theta) / s;
    return Quaternion{a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb}.normalized();
}

Quaternion Quaternion::Lerp(Quaternion a, Quaternion b, float t) {
    t = Mathf::Clamp01(t);
    if (Dot(a, b) < 0) b = {-b.x, -b.y, -b.z, -b.w};
    return Quaternion{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t}
        .normalized();
}

Quaternion Quaternion::FromToRotation(Vector3 from, Vector3 to) {
    // A zero vector stays zero here, so d and the cross product are 0 and the result is identity.
    Vector3 f = from.normalized(), t = to.normalized();
    float d = Vector3::Dot(f, t);
    if (d > 1.0f - 1e-6f) return identity();
    // Opposite vectors have no unique axis and their cross product vanishes, so any perpendicular
    // axis serves for the half turn. The second cross product covers f lying along the x axis.
    if (d < -1.0f + 1e-6f) {
        Vector3 axis = Vector3::Cross(Vector3::right(), f);
        if (axis.sqrMagnitude() < 1e-6f) axis = Vector3::Cross(Vector3::up(), f);
        return AngleAxis(180.0f, axis);
    }
    Vector3 c = Vector3::Cross(f, t);
    // Normalising (cross, 1 + dot) gives the half-angle form without trigonometry: +x to +y yields
    // (0, 0, 1, 1), scaled to (0, 0, 0.707, 0.707), a 90 degree z turn.
    return Quaternion{c.x, c.y, c.z, 1 + d}.normalized();
}

Quaternion Quaternion::LookRotation(Vector3 forward, Vector3 upwards) {
    Vector3 f = forward.normalized();
    if (f.sqrMagnitude() < 1e-10f) return identity();
    Vector3 r = Vector3::Cross(upwards, f).normalized();
    // Upwards is zero or parallel to forward, so it cannot fix the roll.
    if (r.sqrMagnitude() < 1e-10f) return FromToRotation(Vector3::forward(), f);
    Vector3 u = Vector3::Cross(f, r);
    // Columns r, u, f form the rotation matrix.
    float m00 = r.x, m01 = u.x, m02 = f.x, m10 = r.y, m11 = u.y, m12 = f.y, m20 = r.z, m21 = u.z, m22 = f.z;
    float trace = m00 + m11 + m22;
    Quaternion q;
    // Each branch solves for a component that is large enough to divide by; s is four times that
    // component. For identity the trace is 3, s is 4 and w is 1.
    if (trace > 0) {
        float s = std::sqrt(trace + 1.0f) * 2;
        q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
    } else if (m00 > m11 && m00 > m22) {
        float s = std::sqrt(1.0f + m00 - m11 - m22) * 2;
        q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
    } else if (m11 > m22) {
        float s = std::sqrt(1.0f + m11 - m00 - m22) * 2;
        q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
    } else {
        float s = std::sqrt(1.0f + m22 - m00 - m11) * 2;
        q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
    }
    return q.normalized();
}

Matrix4x4 Matrix4x4::TRS(Vector3 t, Quaternion r, Vector3 s) {
    Matrix4x4 out;
    // Scale acts first, then rotation, then translation; each column is where a scaled axis ends
    // up.
    Vector3 cx = r * Vector3(s.x, 0, 0), cy = r * Vector3(0, s.y, 0), cz = r * Vector3(0, 0, s.z);
    out.m[0][0] = cx.x, out.m[0][1] = cx.y, out.m[0][2] = cx.z, out.m[0][3] = 0;
    out.m[1][0] = cy.x, out.m[1][1] = cy.y, out.m[1][2] = cy.z, out.m[1][3] = 0;
    out.m[2][0] = cz.x, out.m[2][1] = cz.y, out.m[2][2] = cz.z, out.m[2][3] = 0;
    out.m[3][0] = t.x, out.m[3][1] = t.y, out.m[3][2] = t.z, out.m[3][3] = 1;
    return out;
}

// View space looks down +z; clip z runs -1 (near) to 1 (far).
Matrix4x4 Matrix4x4::Perspective(float fovYDegrees, float aspect, float zNear, float zFar) {
    Matrix4x4 p;
    float f = 1.0f / std::tan(fovYDegrees * Mathf::Deg2Rad * 0.5f);
    p.m[0][0] = f / aspect;
    p.m[1][1] = f;
    // With near 1 and far 3 this is 2 and the offset in m[3][2] is -3: z = 1 gives -1 / 1 = -1,
    // and z = 3 gives 3 / 3 = 1.
    p.m[2][2] = (zFar + zNear) / (zFar - zNear);
    p.m[2][3] = 1;
    p.m[3][2] = -2 * zFar * zNear / (zFar - zNear);
    // Clears the identity's 1 so that clip w equals view z, which makes the later divide shrink
    // distant points.
    p.m[3][3] = 0;
    return p;
}

Matrix4x4 Matrix4x4::Ortho(float l, float r, float b, float t, float zNear, float zFar) {
    Matrix4x4 p;
    p.m[0][0] = 2 / (r - l);
    p.m[1][1] = 2 / (t - b);
    p.m[2][2] = 2 / (zFar - zNear);
    p.m[3][0] = -(r + l) / (r - l);
    p.m[3][1] = -(t + b) / (t - b);
    p.m[3][2] = -(zFar + zNear) / (zFar - zNear);
    return p;
}

// The product applies o first, then this matrix.
Matrix4x4 Matrix4x4::operator*(const Matrix4x4& o) const {
    Matrix4x4 out;
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 4; ++r) {
            float s = 0;
            for (int k = 0; k < 4; ++k) s += m[k][r] * o.m[c][k];
            out.m[c][r] = s;
        }
    return out;
}

Vector4 Matrix4x4::operator*(Vector4 v) const {
    float in[4] = {v.x, v.y, v.z, v.w}, o[4];
    for (int r = 0; r < 4; ++r) o[r] = m[0][r] * in[0] + m[1][r] * in[1] + m[2][r] * in[2] + m[3][r] * in[3];
    return {o[0], o[1], o[2], o[3]};
}

Vector3 Matrix4x4::MultiplyPoint(Vector3 p) const {
    Vector4 v = *this * Vector4(p.x, p.y, p.z, 1);
    float w = v.w != 0 ? v.w : 1;
    return {v.x / w, v.y / w, v.z / w};
}

Vector3 Matrix4x4::MultiplyPoint3x4(Vector3 p) const {
    Vector4 v = *this * Vector4(p.x, p.y, p.z, 1);
    return {v.x, v.y, v.z};
}

Vector3 Matrix4x4::MultiplyVector(Vector3 v) const {
    Vector4 r = *this * Vector4(v.x, v.y, v.z, 0);
    return {r.x, r.y, r.z};
}

Matrix4x4 Matrix4x4::inverse() const {
    // Gauss-Jordan on a row-major copy.
    float a[4][8];
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) {
            // Indices swap because m is stored by column; the right half starts as identity and
            // ends as the inverse.
            a[r][c] = m[c][r];
            a[r][c + 4] = r == c ? 1.0f : 0.0f;
        }
    for (int col = 0; col < 4; ++col) {
        int pivot = col;
        // Taking the largest remaining entry as pivot limits rounding error and avoids a zero on
        // the diagonal.
        for (int r = col + 1; r < 4; ++r)
            if (std::fabs(a[r][col]) > std::fabs(a[pivot][col])) pivot = r;
        // A matrix that cannot be inverted, such as a TRS with a zero scale on one axis, yields
        // identity, with no other signal to the caller.
        if (std::fabs(a[pivot][col]) < 1e-12f) return identity();
        for (int c = 0; c < 8; ++c) std::swap(a[col][c], a[pivot][c]);
        float inv = 1.0f / a[col][col];
        for (int c = 0; c < 8; ++c) a[col][c] *= inv;
        for (int r = 0; r < 4; ++r) {
            if (r == col) continue;
            float f = a[r][col];
            for (int c = 0; c < 8; ++c) a[r][c] -= f * a[col][c];
        }
    }
    Matrix4x4 out;
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) out.m[c][r] = a[r][c + 4];
    return out;
}

std::ostream& operator<<(std::ostream& os, Vector2 v) { return os << "(" << v.x << ", " << v.y << ")"; }
std::ostream& operator<<(std::ostream& os, Vector3 v) { return os << "(" << v.x << ", " << v.y << ", " << v.z << ")"; }
std::ostream& operator<<(std::ostream& os, Quaternion q) {
    return os << "(" << q.x << ", " << q.y << ", " << q.z << ", " << q.w << ")";
}
std::ostream& operator<<(std::ostream& os, Color c) {
    return os << "RGBA(" << c.r << ", " << c.g << ", " << c.b << ", " << c.a << ")";
}
