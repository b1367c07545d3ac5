#pragma once
// Sizes the cells of a grid to the screen. Without `responsiveRate` a cell is the screen
// divided by `i`. With it, the divisor comes from a table of known phone and tablet widths
// (other widths keep `i`; narrow screens below 1500 pixels use `smallPhone`), cells are
// square, and vertical scrolling (with its indicator) is switched on for tall or narrow
// screens.
#include <optional>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

namespace hf {

class CanvasGroup;
class GridLayoutGroup;
class Image;
class ScrollRect;

class ResponsiveGrid : public Component {
public:
    bool active = true;
    Ref<GridLayoutGroup> gridLayoutGroup;
    Ref<CanvasGroup> slider;
    Ref<ScrollRect> scroll;
    std::vector<Ref<Image>> images;
    bool responsiveRate = false;
    float i = 3.0f;
    float smallPhone = 3.0f;
    bool is_dynamic = false;
    bool alwaysUpdate = false;
    float cellWidth = 0.0f;
    float cellHeight = 0.0f;

    void Start() override;
    void Update() override;
    void UpdateGridCellSize();

private:
    // The divisor and image-border multiplier of a listed width, if it is listed.
    struct WidthRule {
        float divisor;
        float pixelsPerUnit = 0.0f;  // 0: images keep theirs
        bool needsDynamic = false;
        bool noScroll = false;
    };
    static std::optional<WidthRule> RuleFor(int width);
    void SetScrolling(bool on);
};

}  // namespace hf
