// The renderer shared by the desktop and browser front-ends. Each frame it reads the loaded scenes (every
// active object's render components) and draws them: per camera in depth order the lit meshes and spline
// tubes, the depth cues (shadows, rims) that renderers ask for, then sprites, lines and particles; then the
// screen-space canvases on top. Game code never calls it; the backends call Render from the engine's
// render hook.
//
// Sections of GlRenderer.cpp: shaders; GPU buffers and caches; world pass; UI pass; read-back.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/backend/gl/PhoneLayout.h"

class GlRenderer {
  public:
    GlRenderer();
    ~GlRenderer();
    GlRenderer(const GlRenderer&) = delete;
    GlRenderer& operator=(const GlRenderer&) = delete;

    // Builds the shaders and loads the bundled font; needs a current GL context. False (logged) on failure.
    bool Init();
    // Frees every GL object; the context must still be current.
    void Shutdown();
    // Draws one frame of the loaded scenes into the layout's viewport; the bars around it are cleared.
    void Render(const PhoneLayout& layout);
    // The framebuffer as RGBA bytes, top row first.
    std::vector<uint8_t> ReadPixels(int& width, int& height) const;
    // Saves the framebuffer as a PNG file; false (logged) on failure.
    bool SaveScreenshot(const std::string& path) const;

  private:
    struct State;
    std::unique_ptr<State> s_;
};
