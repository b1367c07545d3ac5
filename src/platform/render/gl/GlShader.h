#pragma once
// A linked GLSL program with cached uniform locations. Needs a current GL context.
#include "platform/render/gl/Gl.h"

#include <string>
#include <string_view>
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
    bool Build(const std::string& name, const std::string& vertexSource, const std::string& fragmentSource) {
        return Build(name, vertexSource.c_str(), fragmentSource.c_str());
    }
    bool ready() const { return program_ != 0; }
    void Use() const { glUseProgram(program_); }

    void Set(const char* name, int v);
    void Set(const char* name, float v);
    void Set(const char* name, const Vector2& v);
    void Set(const char* name, const Vector3& v);
    void Set(const char* name, const Vector4& v);
    void Set(const char* name, const glm::mat3& m);
    void Set(const char* name, const Matrix4x4& m);
    // The first `count` elements of a uniform array.
    void SetArray(const char* name, const Vector2* values, int count);

private:
    GLint Location(const char* name);
    GLuint program_ = 0;
    // Looked up by the name's text without building a string: uniforms are set per draw.
    struct NameHash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    std::unordered_map<std::string, GLint, NameHash, std::equal_to<>> locations_;
};

}  // namespace hf
