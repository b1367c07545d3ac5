/*
 * Makes sure ImGui's OpenGL backend is set up on the current context, then has UiContext build the
 * frame's draw data and hands it to the batch.
 */
#include "platform/render/gl/OverlayDrawer.h"

#include "platform/render/gl/Gl.h"
#include "platform/render/gl/GlDialect.h"
#include <imgui.h>
#include <backends/imgui_impl_opengl3.h>

#include "platform/core/Log.h"
#include "platform/ui/UiContext.h"

namespace hf {

OverlayDrawer::~OverlayDrawer() {
    // The shutdown works on ImGui's current context, so it runs only while that is still the one
    // the backend was set up on.
    if (backendContext_ && ImGui::GetCurrentContext() == backendContext_) ImGui_ImplOpenGL3_Shutdown();
}

bool OverlayDrawer::EnsureBackend() {
    UiContext::Ensure();
    ImGuiContext* current = ImGui::GetCurrentContext();
    if (current == backendContext_) return true;
    // A new context (the old one was shut down with its backend data): set the backend up again.
    backendContext_ = nullptr;
    if (!ImGui_ImplOpenGL3_Init(GlDialect::IsEs() ? "#version 300 es" : "#version 330 core")) {
        Log::Error("The UI renderer could not start; the UI is not drawn");
        return false;
    }
    // Recorded only after a successful start, so a failed one is tried again at the next Draw.
    backendContext_ = current;
    return true;
}

void OverlayDrawer::Draw(Scene& scene, int width, int height, float dt) {
    if (!EnsureBackend()) return;
    ImGui_ImplOpenGL3_NewFrame();
    ImDrawData* data = UiContext::BuildFrame(scene, Vector2(static_cast<float>(width), static_cast<float>(height)), dt);
    if (!data) return;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, width, height);
    batch_.Draw(*data);
}

}  // namespace hf
