#pragma once
// The root of a UI tree drawn over the screen (screen-space overlay). Its object's
// RectTransform always covers the whole screen; its children lay out inside it in reference
// pixels, scaled to the screen by the scale factor below.
//
// Canvases draw in ascending `sortingOrder` (equal orders: creation order), so a higher order
// is on top and is hit first. A Canvas below another Canvas is laid out and drawn as an
// ordinary element of its parent's tree.
#include "platform/core/Component.h"
#include "platform/ui/RectTransform.h"

namespace hf {

class Canvas final : public Component {
public:
    enum class ScaleMode {
        ConstantPixelSize,    // `scaleFactor` screen pixels per reference pixel
        ScaleWithScreenSize,  // fit `referenceResolution` to the screen by `screenMatchMode`
    };
    enum class ScreenMatchMode {
        MatchWidthOrHeight,  // blend (in log space) between matching width (0) and height (1)
        Expand,              // the whole reference area stays visible: the smaller ratio
        Shrink,              // the reference area covers the screen: the larger ratio
    };

    ScaleMode uiScaleMode = ScaleMode::ScaleWithScreenSize;
    Vector2 referenceResolution{1920.0f, 1080.0f};
    ScreenMatchMode screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
    float matchWidthOrHeight = 0.5f;
    float scaleFactor = 1.0f;
    int sortingOrder = 0;

    // Screen pixels per reference pixel on a screen of `screenSize` pixels (never 0).
    float ScaleFactorFor(const Vector2& screenSize) const;
    float currentScaleFactor() const;
    // The canvas area in reference pixels on the current screen.
    Vector2 size() const;
    // No Canvas above it in the hierarchy.
    bool isRootCanvas() const;
    // Placement of the canvas area on a screen of `screenSize` pixels.
    RectTransform::Placement RootPlacement(const Vector2& screenSize) const;

    // Creation order, which breaks ties of `sortingOrder`.
    uint64_t serial() const { return serial_; }

    Canvas();
    void OnEnable() override;
    void OnDisable() override;

private:
    uint64_t serial_;
};

}  // namespace hf
