/*
 * Turns a pair of GLSL sources into a linked program and feeds its uniforms by name. Build passes
 * both stages through the dialect conversion, links them and swaps the result in only on success.
 * Each setter then goes through Location, which asks the driver once per name and remembers the
 * answer until the next successful Build.
 */
#include "platform/render/gl/GlShader.h"

#include <glm/gtc/type_ptr.hpp>
#include <vector>

#include "platform/core/Log.h"
#include "platform/render/gl/GlDialect.h"

namespace hf {
namespace {

// Returns the shader object, or 0 after logging the driver's message and deleting the failed
// object, so the caller has nothing to release for a stage that failed.
GLuint Compile(const std::string& name, GLenum type, const char* desktopSource) {
    const std::string dialected = GlDialect::Source(desktopSource);
    const char* source = dialected.c_str();
    const GLuint shader = glCreateShader(type);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok == GL_TRUE) return shader;
    GLint length = 0;
    glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
    // At least one zeroed char, so the text is a valid empty string even when the driver reports a
    // log length of 0.
    std::vector<char> text(static_cast<size_t>(std::max(1, length)));
    glGetShaderInfoLog(shader, length, nullptr, text.data());
    Log::Error("Shader '" + name + "' did not compile: " + std::string(text.data()));
    glDeleteShader(shader);
    return 0;
}

}  // namespace

GlShader::~GlShader() {
    if (program_) glDeleteProgram(program_);
}

bool GlShader::Build(const std::string& name, const char* vertexSource, const char* fragmentSource) {
    // Both stages are compiled before either is checked, so one run logs the errors of both.
    const GLuint vs = Compile(name, GL_VERTEX_SHADER, vertexSource);
    const GLuint fs = Compile(name, GL_FRAGMENT_SHADER, fragmentSource);
    if (!vs || !fs) {
        if (vs) glDeleteShader(vs);
        if (fs) glDeleteShader(fs);
        return false;
    }
    const GLuint program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    glLinkProgram(program);
    // The shaders are still attached, so this only marks them: the driver frees them together with
    // the program.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (ok != GL_TRUE) {
        GLint length = 0;
        glGetProgramiv(program, GL_INFO_LOG_LENGTH, &length);
        std::vector<char> text(static_cast<size_t>(std::max(1, length)));
        glGetProgramInfoLog(program, length, nullptr, text.data());
        Log::Error("Shader '" + name + "' did not link: " + std::string(text.data()));
        glDeleteProgram(program);
        return false;
    }
    // The old program goes only now, so a failed rebuild leaves the previous one and its locations
    // in use.
    if (program_) glDeleteProgram(program_);
    program_ = program;
    // Locations belong to one linked program and may differ in the next.
    locations_.clear();
    return true;
}

GLint GlShader::Location(const char* name) {
    auto it = locations_.find(std::string_view(name));
    if (it != locations_.end()) return it->second;
    // A name the program lacks yields -1, which is cached too; GL silently ignores uniform calls
    // on location -1.
    const GLint loc = glGetUniformLocation(program_, name);
    locations_.emplace(name, loc);
    return loc;
}

// The glUniform calls write to the program in use, not to program_, so Use() must come before any
// setter.
void GlShader::Set(const char* name, int v) { glUniform1i(Location(name), v); }
void GlShader::Set(const char* name, float v) { glUniform1f(Location(name), v); }
void GlShader::Set(const char* name, const Vector2& v) { glUniform2fv(Location(name), 1, glm::value_ptr(v)); }
void GlShader::Set(const char* name, const Vector3& v) { glUniform3fv(Location(name), 1, glm::value_ptr(v)); }
void GlShader::Set(const char* name, const Vector4& v) { glUniform4fv(Location(name), 1, glm::value_ptr(v)); }
void GlShader::Set(const char* name, const glm::mat3& m) { glUniformMatrix3fv(Location(name), 1, GL_FALSE, glm::value_ptr(m)); }
void GlShader::SetArray(const char* name, const Vector2* values, int count) {
    glUniform2fv(Location(name), count, glm::value_ptr(values[0]));
}
void GlShader::Set(const char* name, const Matrix4x4& m) { glUniformMatrix4fv(Location(name), 1, GL_FALSE, glm::value_ptr(m)); }

}  // namespace hf
