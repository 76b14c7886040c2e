/*
 * Builds triangle meshes in code: box, flat shapes, cylinder, sphere, nail, and tubes swept along
 * a list of points. Each shape appends vertices and indices to its own MeshData through the small
 * helpers at the top, which do not care which way their triangles wind. The finished mesh then
 * goes through OrientTriangles, which settles the winding from the vertex normals, so those
 * normals must be right first. HangingBand only lays out a path and leaves the meshing to Tube,
 * while Primitive picks a shape by name.
 */
#include "platform/backend/gl/MeshBuilder.h"

#include <cmath>

namespace {
constexpr float kTau = 2.0f * Mathf::PI;

// Returns the new vertex's index. Equal positions are not merged, so surfaces meeting at an edge
// can keep separate normals and stay sharp.
uint32_t Add(MeshData& m, Vector3 p, Vector3 n, Vector2 uv) {
    m.vertices.push_back({p, n, uv});
    return static_cast<uint32_t>(m.vertices.size() - 1);
}

void Tri(MeshData& m, uint32_t a, uint32_t b, uint32_t c) {
    m.indices.insert(m.indices.end(), {a, b, c});
}

// One flat face: four corners in order around the face.
void Face(MeshData& m, Vector3 a, Vector3 b, Vector3 c, Vector3 d, Vector3 normal) {
    uint32_t i0 = Add(m, a, normal, {0, 0}), i1 = Add(m, b, normal, {1, 0});
    uint32_t i2 = Add(m, c, normal, {1, 1}), i3 = Add(m, d, normal, {0, 1});
    // Both triangles share the a-c diagonal, so the corners must run around the perimeter; a
    // crossing order would fold the face.
    Tri(m, i0, i1, i2);
    Tri(m, i0, i2, i3);
}

// A disc of the given radius at a point, facing `normal`, with `u` and `v` spanning its plane.
void Disc(MeshData& m, Vector3 centre, Vector3 normal, Vector3 u, Vector3 v, float radius, int segments) {
    uint32_t c = Add(m, centre, normal, {0.5f, 0.5f});
    // Read after the centre is added, so it is the index of the first rim vertex.
    uint32_t first = static_cast<uint32_t>(m.vertices.size());
    for (int i = 0; i < segments; ++i) {
        float a = kTau * static_cast<float>(i) / static_cast<float>(segments);
        float ca = std::cos(a), sa = std::sin(a);
        Add(m, centre + u * (ca * radius) + v * (sa * radius), normal, {0.5f + 0.5f * ca, 0.5f + 0.5f * sa});
    }
    // The modulo closes the fan: with 12 segments the last triangle joins rim vertex 11 to rim
    // vertex 0.
    for (int i = 0; i < segments; ++i)
        Tri(m, c, first + static_cast<uint32_t>(i), first + static_cast<uint32_t>((i + 1) % segments));
}

// The side of a cylinder around `axis` (u, v span the cross-section) from `from` to `to` along it.
void Side(MeshData& m, Vector3 u, Vector3 v, Vector3 axis, float from, float to, float radius, int segments) {
    uint32_t first = static_cast<uint32_t>(m.vertices.size());
    // One column more than there are segments. The last repeats the first position but has u = 1,
    // so the texture does not run backwards across the seam.
    for (int i = 0; i <= segments; ++i) {
        float t = static_cast<float>(i) / static_cast<float>(segments);
        float a = kTau * t;
        Vector3 n = u * std::cos(a) + v * std::sin(a);
        Add(m, n * radius + axis * from, n, {t, 0});
        Add(m, n * radius + axis * to, n, {t, 1});
    }
    for (int i = 0; i < segments; ++i) {
        // Columns are stored as from/to pairs, so column i starts at offset 2 * i; a + 1 is its
        // far end and a + 2 the next column.
        uint32_t a = first + static_cast<uint32_t>(2 * i);
        Tri(m, a, a + 2, a + 1);
        Tri(m, a + 1, a + 2, a + 3);
    }
}

// Any unit vector at right angles to d.
Vector3 Perpendicular(Vector3 d) {
    // A helper nearly parallel to d would give a cross product close to zero, so a steep d such as
    // (0, 1, 0) uses right instead of up.
    Vector3 helper = std::fabs(d.y) < 0.9f ? Vector3::up() : Vector3::right();
    return Vector3::Cross(d, helper).normalized();
}
}  // namespace

// Makes winding agree with the normals by swapping two indices where needed. For Quad's first
// triangle the edges (1, 0, 0) and (1, 1, 0) cross to (0, 0, 1); the summed normals are (0, 0,
// -3), the dot product is -3, and the order stays.
void MeshBuilder::OrientTriangles(MeshData& m) {
    for (size_t t = 0; t + 2 < m.indices.size(); t += 3) {
        const MeshVertex& a = m.vertices[m.indices[t]];
        const MeshVertex& b = m.vertices[m.indices[t + 1]];
        const MeshVertex& c = m.vertices[m.indices[t + 2]];
        Vector3 geometric = Vector3::Cross(b.position - a.position, c.position - a.position);
        // Only the sign of the dot product matters, so the sum needs no normalizing.
        Vector3 wanted = a.normal + b.normal + c.normal;
        // In this left-handed world a triangle that is counter-clockwise on screen has its cross product
        // pointing away from the viewer, so it must point against the wanted normal.
        if (Vector3::Dot(geometric, wanted) > 0) std::swap(m.indices[t + 1], m.indices[t + 2]);
    }
}

MeshData MeshBuilder::Cube() {
    MeshData m;
    const float h = 0.5f;
    Face(m, {h, -h, -h}, {h, h, -h}, {h, h, h}, {h, -h, h}, Vector3::right());
    Face(m, {-h, -h, h}, {-h, h, h}, {-h, h, -h}, {-h, -h, -h}, Vector3::left());
    Face(m, {-h, h, -h}, {-h, h, h}, {h, h, h}, {h, h, -h}, Vector3::up());
    Face(m, {-h, -h, h}, {-h, -h, -h}, {h, -h, -h}, {h, -h, h}, Vector3::down());
    Face(m, {h, -h, h}, {h, h, h}, {-h, h, h}, {-h, -h, h}, Vector3::forward());
    Face(m, {-h, -h, -h}, {-h, h, -h}, {h, h, -h}, {h, -h, -h}, Vector3::back());
    OrientTriangles(m);
    return m;
}

// One unit square in the XY plane, with triangles on the back-facing side only.
MeshData MeshBuilder::Quad() {
    MeshData m;
    Face(m, {-0.5f, -0.5f, 0}, {0.5f, -0.5f, 0}, {0.5f, 0.5f, 0}, {-0.5f, 0.5f, 0}, Vector3::back());
    OrientTriangles(m);
    return m;
}

// Ten units square in the XZ plane, centred on the origin and facing up.
MeshData MeshBuilder::Plane() {
    MeshData m;
    Face(m, {-5, 0, -5}, {-5, 0, 5}, {5, 0, 5}, {5, 0, -5}, Vector3::up());
    OrientTriangles(m);
    return m;
}

// Two units tall and one across. The caps have their own rim vertices, which keeps the edge hard
// under lighting.
MeshData MeshBuilder::Cylinder(int segments) {
    segments = std::max(segments, 3);
    MeshData m;
    Side(m, Vector3::right(), Vector3::forward(), Vector3::up(), -1, 1, 0.5f, segments);
    Disc(m, {0, 1, 0}, Vector3::up(), Vector3::right(), Vector3::forward(), 0.5f, segments);
    Disc(m, {0, -1, 0}, Vector3::down(), Vector3::right(), Vector3::forward(), 0.5f, segments);
    OrientTriangles(m);
    return m;
}

MeshData MeshBuilder::Sphere(int rings, int segments) {
    rings = std::max(rings, 2);
    segments = std::max(segments, 3);
    MeshData m;
    for (int r = 0; r <= rings; ++r) {
        float v = static_cast<float>(r) / static_cast<float>(rings);
        float polar = Mathf::PI * v;
        for (int s = 0; s <= segments; ++s) {
            float u = static_cast<float>(s) / static_cast<float>(segments);
            float az = kTau * u;
            // Unit length by construction, so it serves as the normal and, halved, as the
            // position. Rows run from the bottom pole (v = 0) to the top.
            Vector3 n{std::sin(polar) * std::cos(az), -std::cos(polar), std::sin(polar) * std::sin(az)};
            Add(m, n * 0.5f, n, {u, v});
        }
    }
    auto at = [&](int r, int s) { return static_cast<uint32_t>(r * (segments + 1) + s); };
    for (int r = 0; r < rings; ++r)
        for (int s = 0; s < segments; ++s) {
            // At each pole a whole row shrinks to one point, so the triangle with two corners
            // there is left out. That leaves 2 * segments * (rings - 1) triangles.
            if (r > 0) Tri(m, at(r, s), at(r + 1, s), at(r, s + 1));
            if (r < rings - 1) Tri(m, at(r, s + 1), at(r + 1, s), at(r + 1, s + 1));
        }
    OrientTriangles(m);
    return m;
}

// The nail runs from the origin along back: shaft to 0.8, head rim to 0.96, dome to 1.0.
MeshData MeshBuilder::Nail(int segments) {
    segments = std::max(segments, 3);
    MeshData m;
    Vector3 u = Vector3::right(), v = Vector3::up(), axis = Vector3::back();
    const float headFrom = 0.8f, rimTop = 0.96f, headTop = 1.0f, head = 0.3f;
    Side(m, u, v, axis, 0.0f, headFrom, 0.12f, segments);
    Side(m, u, v, axis, headFrom, rimTop, head, segments);
    Disc(m, axis * headFrom, Vector3::forward(), u, v, head, segments);  // underside of the head
    // A domed top, so light and shade round it off seen from straight above.
    const float rise = headTop - rimTop;
    const int rings = 5;
    uint32_t first = static_cast<uint32_t>(m.vertices.size());
    for (int r = 0; r <= rings; ++r) {
        float polar = 0.5f * Mathf::PI * static_cast<float>(r) / static_cast<float>(rings);
        for (int i = 0; i <= segments; ++i) {
            float a = kTau * static_cast<float>(i) / static_cast<float>(segments);
            Vector3 out = u * std::cos(a) + v * std::sin(a);
            // A quarter ellipse: ring 0 has radius 0.3 at height 0.96, and ring 5 closes to a
            // point at 1.0.
            Vector3 p = out * (head * std::cos(polar)) + axis * (rimTop + rise * std::sin(polar));
            // The normal of the flattened dome: steep at the rim, straight up at the top.
            Vector3 n = (out * (std::cos(polar) / head) + axis * (std::sin(polar) / rise)).normalized();
            Add(m, p, n, {static_cast<float>(i) / static_cast<float>(segments), static_cast<float>(r)});
        }
    }
    // Unlike in Sphere, the shaft and head are already in the buffer, so indices must be offset by
    // first.
    auto at = [&](int r, int i) { return first + static_cast<uint32_t>(r * (segments + 1) + i); };
    for (int r = 0; r < rings; ++r)
        for (int i = 0; i < segments; ++i) {
            Tri(m, at(r, i), at(r + 1, i), at(r, i + 1));
            if (r + 1 < rings) Tri(m, at(r, i + 1), at(r + 1, i), at(r + 1, i + 1));
        }
    OrientTriangles(m);
    return m;
}

// The origin is the centre of the upper half circle, where the nail sits; the path's lowest point
// is at y = -1.9.
MeshData MeshBuilder::HangingBand() {
    // Half a circle over the nail, straight sides, half a circle at the bottom, closed.
    const float r = 0.3f, drop = 1.6f;
    const int steps = 12;
    std::vector<Vector3> loop;
    for (int i = 0; i <= steps; ++i) {
        float a = Mathf::PI * static_cast<float>(i) / static_cast<float>(steps);
        loop.push_back({r * std::cos(a), r * std::sin(a), 0});
    }
    // Starts at (-0.3, -1.6), straight below the end of the first arc, so the jump between the
    // arcs forms one straight side.
    for (int i = 0; i <= steps; ++i) {
        float a = Mathf::PI + Mathf::PI * static_cast<float>(i) / static_cast<float>(steps);
        loop.push_back({r * std::cos(a), -drop + r * std::sin(a), 0});
    }
    // Repeating the first point forms the other side and makes Tube treat the path as closed;
    // without it the band would get a gap and two end caps.
    loop.push_back(loop.front());
    return Tube(loop, 0.09f, 12);
}

// Names must match exactly, including case; an unknown name gives an empty mesh.
MeshData MeshBuilder::Primitive(const std::string& kind) {
    if (kind == "Cube") return Cube();
    if (kind == "Quad") return Quad();
    if (kind == "Plane") return Plane();
    if (kind == "Cylinder") return Cylinder();
    if (kind == "Sphere") return Sphere();
    if (kind == "Nail") return Nail();
    if (kind == "HangingBand") return HangingBand();
    return {};
}

// Sweeps a circle along the points. Fewer than two distinct points, or a radius of zero or less,
// gives an empty mesh.
MeshData MeshBuilder::Tube(const std::vector<Vector3>& input, float radius, int sides) {
    MeshData m;
    sides = std::max(sides, 3);
    std::vector<Vector3> pts;
    // Drops points that repeat the one before, since a zero-length step has no direction.
    for (const Vector3& p : input)
        if (pts.empty() || (p - pts.back()).sqrMagnitude() > 1e-12f) pts.push_back(p);
    if (pts.size() < 2 || radius <= 0) return m;
    bool closed = pts.size() > 2 && (pts.front() - pts.back()).sqrMagnitude() < 1e-8f;
    if (closed) pts.back() = pts.front();
    size_t n = pts.size();

    // Tangents, then frames carried along the tube (parallel transport) so the rings do not twist.
    std::vector<Vector3> tangent(n);
    for (size_t i = 0; i < n; ++i) {
        // In a closed path the last point duplicates the first, so the neighbour before point 0 is
        // n - 2, and both ends get the same tangent.
        Vector3 prev = i > 0 ? pts[i - 1] : (closed ? pts[n - 2] : pts[i]);
        Vector3 next = i + 1 < n ? pts[i + 1] : (closed ? pts[1] : pts[i]);
        tangent[i] = (next - prev).normalized();
        // Where a path turns straight back, as at B in A, B, A, C, both neighbours coincide and
        // give no direction, so the outgoing segment is used.
        if (tangent[i].sqrMagnitude() < 0.5f)
            tangent[i] = (pts[std::min(i + 1, n - 1)] - pts[i]).normalized();
    }
    std::vector<Vector3> normal(n);
    normal[0] = Perpendicular(tangent[0]);
    for (size_t i = 1; i < n; ++i) {
        // Removes the part of the previous normal that lies along the new tangent. If almost
        // nothing is left, a fresh perpendicular is chosen.
        Vector3 nrm = normal[i - 1] - tangent[i] * Vector3::Dot(normal[i - 1], tangent[i]);
        normal[i] = nrm.sqrMagnitude() > 1e-8f ? nrm.normalized() : Perpendicular(tangent[i]);
    }

    float length = 0;
    for (size_t i = 0; i < n; ++i) {
        // The v coordinate is distance travelled, so unevenly spaced points do not stretch the
        // texture.
        if (i > 0) length += Vector3::Distance(pts[i], pts[i - 1]);
        Vector3 binormal = Vector3::Cross(tangent[i], normal[i]);
        for (int s = 0; s <= sides; ++s) {
            float t = static_cast<float>(s) / static_cast<float>(sides);
            float a = kTau * t;
            Vector3 dir = normal[i] * std::cos(a) + binormal * std::sin(a);
            Add(m, pts[i] + dir * radius, dir, {t, length});
        }
    }
    uint32_t ring = static_cast<uint32_t>(sides + 1);
    for (size_t i = 0; i + 1 < n; ++i)
        for (int s = 0; s < sides; ++s) {
            // With 12 sides a ring holds 13 vertices, so side 3 of ring 2 is vertex 29 and its
            // partner on the next ring is 42. This relies on the rings being first in the mesh.
            uint32_t a = static_cast<uint32_t>(i) * ring + static_cast<uint32_t>(s);
            Tri(m, a, a + ring, a + 1);
            Tri(m, a + 1, a + ring, a + ring + 1);
        }
    // Only an open tube has ends to cap; the start cap faces back along the path and the end cap
    // forward.
    if (!closed) {
        Disc(m, pts.front(), -tangent.front(), normal.front(),
             Vector3::Cross(tangent.front(), normal.front()), radius, sides);
        Disc(m, pts.back(), tangent.back(), normal.back(), Vector3::Cross(tangent.back(), normal.back()),
             radius, sides);
    }
    OrientTriangles(m);
    return m;
}
