// Draws a mesh with the renderer's material.
#pragma once

#include <string>

#include "platform/render/Renderer.h"

class MeshRenderer : public Renderer {
  public:
    // The mesh to draw: a built-in shape ("Cube", "Sphere", "Quad", "Cylinder", "Plane") or a mesh
    // resource path; empty when another component (a spline tube) supplies the geometry.
    std::string mesh;

    void Fields(FieldVisitor& v) override;
};
