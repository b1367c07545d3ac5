#pragma once
// A linked GLSL program with cached uniform locations. Needs a current GL context.
#include <epoxy/gl.h>

#include <string>
#include <unordered_map>

#include "platform/core/Math.h"

namespace hf {

class GlShader {
public:
    GlShader() = default;
    ~GlShader();
    GlShader(const GlShader&) = delete;
    GlShader& operator=(const GlShader&) = delete;

    // Compiles and links; logs the compiler's message and returns false on failure.
    bool Build(const std::string& name, const char* vertexSource, const char* fragmentSource);
    bool ready() const { return program_ != 0; }
    void Use() const { glUseProgram(program_); }

    void Set(const char* name, int v);
    void Set(const char* name, float v);
    void Set(const char* name, const Vector2& v);
    void Set(const char* name, const Vector3& v);
    void Set(const char* name, const Vector4& v);
    void Set(const char* name, const glm::mat3& m);
    void Set(const char* name, const Matrix4x4& m);

private:
    GLint Location(const char* name);
    GLuint program_ = 0;
    std::unordered_map<std::string, GLint> locations_;
};

}  // namespace hf
