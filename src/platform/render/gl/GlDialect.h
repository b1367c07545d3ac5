#pragma once
// The two GL dialects the renderer speaks: desktop GL 3.3 core and ES 3.0 (WebGL 2). Shaders
// are written once for the desktop ("#version 330 core" first) and handed to the driver
// through Source(), which puts the running dialect's header in place of that line.
#include <string>

namespace hf::GlDialect {

// True when the context is ES 3.0 / WebGL 2.
bool IsEs();
// "#version 330 core" or "#version 300 es" with the precisions ES asks for.
const char* Header();
// `source` with its leading "#version 330 core" line (if any) replaced by Header().
std::string Source(const char* source);
// Whether the current context offers the named extension.
bool HasExtension(const char* name);

}  // namespace hf::GlDialect
