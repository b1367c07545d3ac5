/*
 * Paints a textured or flat rectangle; the flat one keeps alpha and scales red, green and blue to
 * 0.35.
 */
#include "platform/ui/RawImage.h"

#include "platform/ui/UiPainter.h"

namespace hf {

void RawImage::Paint(UiPainter& painter, const Rect& r) const {
    const Color c = drawColor();
    if (textureId != 0) {
        painter.Texture(textureId, r, uvRect, c);
        return;
    }
    painter.FillRect(r, c * Color(0.35f, 0.35f, 0.35f, 1.0f));
}

}  // namespace hf
