#pragma once
// A texture of the renderer shown as it is (render targets, skill pictures). `textureId` is
// the opaque handle the renderer gives out; 0 (always so headless) draws a placeholder
// rectangle in a dimmed `color`, so layouts stay visible in headless frames.
#include <cstdint>

#include "platform/ui/Graphic.h"

namespace hf {

class RawImage : public Graphic {
public:
    uint64_t textureId = 0;
    Rect uvRect{0.0f, 0.0f, 1.0f, 1.0f};

    void Paint(UiPainter& painter, const Rect& localRect) const override;
};

}  // namespace hf
