/*
 * The painter id ties constructor to destructor: the callback registered on construction stays
 * until that id is removed, while event state lasts across frames and is reset when a scene
 * unloads.
 */
#include "platform/ui/UiService.h"

#include "platform/ui/UiContext.h"
#include "platform/ui/UiTree.h"

namespace hf {

UiService::UiService() {
    painter_ = UiContext::AddPainter(kPainterOrder, [](Scene& scene, ImDrawList& drawList, const Vector2& screenSize) {
        UiTree::PaintScene(scene, drawList, screenSize);
    });
}

UiService::~UiService() { UiContext::RemovePainter(painter_); }

void UiService::BeginFrame() {
    Engine* engine = Engine::Current();
    if (Scene* scene = engine ? engine->activeScene() : nullptr) events_.Process(*scene);
}

void UiService::OnSceneUnloading(Scene&) { events_.Reset(); }

}  // namespace hf
