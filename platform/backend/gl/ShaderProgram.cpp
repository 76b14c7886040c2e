/*
 * Build compiles both stages, links them and stores the program only once everything succeeded, so
 * program_ stays 0 after a failure. The setters go through Location, which asks GL for a name once
 * and then answers from locations_. Building, setting and deleting need a current GL context, and
 * the setters act on whichever program is in use, so Use comes before them.
 */
#include "platform/backend/gl/ShaderProgram.h"

#include <vector>

#include "platform/core/Log.h"

namespace {
GLuint Compile(const std::string& name, GLenum kind, const char* source) {
    GLuint s = glCreateShader(kind);
    glShaderSource(s, 1, &source, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        GLint length = 0;
        glGetShaderiv(s, GL_INFO_LOG_LENGTH, &length);
        // At least one zeroed byte, so a log length of 0 still gives LogError an empty, terminated
        // string.
        std::vector<char> text(static_cast<size_t>(std::max(length, 1)));
        glGetShaderInfoLog(s, length, nullptr, text.data());
        Debug::LogError("Shader " + name + (kind == GL_VERTEX_SHADER ? " (vertex)" : " (fragment)") +
                        " does not compile: " + text.data());
        glDeleteShader(s);
        return 0;
    }
    return s;
}
}  // namespace

ShaderProgram::~ShaderProgram() {
    Destroy();
}

void ShaderProgram::Destroy() {
    if (program_) glDeleteProgram(program_);
    program_ = 0;
    locations_.clear();
}

bool ShaderProgram::Build(const std::string& name, const char* vertexSource, const char* fragmentSource) {
    // The cached locations go with the old program, since a new one may number its uniforms
    // differently.
    Destroy();
    GLuint vs = Compile(name, GL_VERTEX_SHADER, vertexSource);
    GLuint fs = Compile(name, GL_FRAGMENT_SHADER, fragmentSource);
    // Checked only after both compiles, so errors in both stages are logged in one go.
    if (!vs || !fs) {
        if (vs) glDeleteShader(vs);
        if (fs) glDeleteShader(fs);
        return false;
    }
    GLuint p = glCreateProgram();
    glAttachShader(p, vs);
    glAttachShader(p, fs);
    // Attribute slots are fixed so every vertex layout works with every program.
    glBindAttribLocation(p, 0, "aPosition");
    // Bindings count only at the next link, so they must stay ahead of glLinkProgram.
    glBindAttribLocation(p, 1, "aNormal");
    glBindAttribLocation(p, 2, "aUv");
    glBindAttribLocation(p, 3, "aColor");
    glLinkProgram(p);
    // Attached shaders are merely marked here; GL frees them when the program is deleted.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(p, GL_LINK_STATUS, &ok);
    if (!ok) {
        GLint length = 0;
        glGetProgramiv(p, GL_INFO_LOG_LENGTH, &length);
        std::vector<char> text(static_cast<size_t>(std::max(length, 1)));
        glGetProgramInfoLog(p, length, nullptr, text.data());
        Debug::LogError("Shader " + name + " does not link: " + text.data());
        glDeleteProgram(p);
        return false;
    }
    program_ = p;
    return true;
}

GLint ShaderProgram::Location(const char* name) {
    auto it = locations_.find(name);
    if (it != locations_.end()) return it->second;
    GLint loc = glGetUniformLocation(program_, name);
    // A missing name is cached too, as -1, which the glUniform calls silently ignore.
    locations_.emplace(name, loc);
    return loc;
}

void ShaderProgram::Set(const char* name, int value) {
    glUniform1i(Location(name), value);
}
void ShaderProgram::Set(const char* name, float value) {
    glUniform1f(Location(name), value);
}
void ShaderProgram::Set(const char* name, Vector2 v) {
    glUniform2f(Location(name), v.x, v.y);
}
void ShaderProgram::Set(const char* name, Vector3 v) {
    glUniform3f(Location(name), v.x, v.y, v.z);
}
void ShaderProgram::Set(const char* name, Color c) {
    glUniform4f(Location(name), c.r, c.g, c.b, c.a);
}
void ShaderProgram::Set(const char* name, const Matrix4x4& m) {
    glUniformMatrix4fv(Location(name), 1, GL_FALSE, &m.m[0][0]);
}
