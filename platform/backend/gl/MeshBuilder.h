// Triangle meshes built on the CPU: the built-in primitives, tubes along a polyline and flat strips.
// Triangles face the side their vertex normals point to (counter-clockwise seen from there on screen),
// so the renderer can cull back faces.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/Math.h"

// One vertex: position, unit normal, texture coordinate.
struct MeshVertex {
    Vector3 position;
    Vector3 normal;
    Vector2 uv;
};

// An indexed triangle list.
struct MeshData {
    std::vector<MeshVertex> vertices;
    std::vector<uint32_t> indices;
    bool empty() const { return indices.empty(); }
};

class MeshBuilder {
  public:
    // Unit cube centred on the origin.
    static MeshData Cube();
    // Unit square in the xy plane facing -z (towards a camera looking down +z).
    static MeshData Quad();
    // Square of 10 x 10 in the xz plane facing +y.
    static MeshData Plane();
    // Cylinder along y from -1 to 1, radius 0.5, with caps.
    static MeshData Cylinder(int segments = 24);
    // Sphere of radius 0.5.
    static MeshData Sphere(int rings = 12, int segments = 24);
    // A nail standing out of a board towards -z: a shaft of radius 0.12 from z 0 to -0.8, then a head of
    // radius 0.3 from -0.8 to -1, domed on top.
    static MeshData Nail(int segments = 20);
    // A band hanging from a nail at the origin, in the xy plane: a loop of tube (radius 0.09) round the
    // nail (radius 0.3) stretched down to 1.6 below it.
    static MeshData HangingBand();
    // The primitive of that name ("Cube", "Quad", "Plane", "Cylinder", "Sphere", "Nail", "HangingBand");
    // empty for any other.
    static MeshData Primitive(const std::string& kind);

    // A tube of the given radius along the points (duplicate neighbours skipped), closed with flat caps
    // unless the first and last point meet. Fewer than two distinct points give an empty mesh.
    static MeshData Tube(const std::vector<Vector3>& points, float radius, int sides = 12);

    // Makes every triangle face the way its vertex normals point.
    static void OrientTriangles(MeshData& mesh);
};
