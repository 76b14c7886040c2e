// A linked GLSL ES 3.00 program (the same source runs on OpenGL ES 3 and WebGL2) with its uniform
// locations looked up by name and cached.
#pragma once

#include <string>
#include <unordered_map>

#include "platform/backend/gl/GlApi.h"
#include "platform/core/Math.h"

class ShaderProgram {
  public:
    ShaderProgram() = default;
    ShaderProgram(const ShaderProgram&) = delete;
    ShaderProgram& operator=(const ShaderProgram&) = delete;
    ~ShaderProgram();

    // Compiles and links; on failure logs the compiler's message with the program's name and returns false.
    bool Build(const std::string& name, const char* vertexSource, const char* fragmentSource);
    void Destroy();
    void Use() const { glUseProgram(program_); }
    bool valid() const { return program_ != 0; }

    // Uniform setters; a name the program does not use is ignored.
    void Set(const char* name, int value);
    void Set(const char* name, float value);
    void Set(const char* name, Vector2 value);
    void Set(const char* name, Vector3 value);
    void Set(const char* name, Color value);
    void Set(const char* name, const Matrix4x4& value);

  private:
    GLint Location(const char* name);
    GLuint program_ = 0;
    std::unordered_map<std::string, GLint> locations_;
};
