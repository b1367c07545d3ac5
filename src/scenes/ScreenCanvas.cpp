/*
 * Creates a canvas with the shared reference size and sets it to Expand, so the smaller ratio
 * decides the scale: a 1600x1200 screen uses 1600 / 1920 = 0.83.
 */
#include "scenes/ScreenCanvas.h"

#include "platform/ui/Canvas.h"
#include "platform/ui/UiBuilder.h"

namespace hf {

Canvas& ScreenCanvas::Create(Scene& scene, const std::string& name, int sortingOrder) {
    Canvas& canvas = UiBuilder::CreateCanvas(scene, name, {kReferenceWidth, kReferenceHeight}, sortingOrder);
    canvas.screenMatchMode = Canvas::ScreenMatchMode::Expand;
    return canvas;
}

}  // namespace hf
