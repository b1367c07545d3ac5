/*
 * Recomputes the grid's cell size from the screen at start and, with `alwaysUpdate`, on frames
 * where the current cell fails a thirds test. With `responsiveRate` the divisor `i` is settled in
 * stages, each able to override the one before: its current value, the narrow-screen value, then
 * the rule of a listed width. The outcome stays in `i`, so the next call starts from it.
 */
#include "game/frontend/ResponsiveGrid.h"

#include "platform/device/Screen.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/ScrollRect.h"

namespace hf {

void ResponsiveGrid::Start() {
    if (active) UpdateGridCellSize();
}

void ResponsiveGrid::Update() {
    if (!alwaysUpdate || !gridLayoutGroup) return;
    const Vector2 cell = gridLayoutGroup->cellSize;
    // Passes only when three cells span the screen exactly both ways, as 640 x 360 cells do on
    // 1920 x 1080.
    const bool fits = 3.0f * cell.x == static_cast<float>(Screen::width()) &&
                      3.0f * cell.y == static_cast<float>(Screen::height());
    if (!fits) UpdateGridCellSize();
}

// Matches exact pixel widths only; for others the caller keeps the divisor and scrolling it has
// already settled.
std::optional<ResponsiveGrid::WidthRule> ResponsiveGrid::RuleFor(int width) {
    switch (width) {
        case 1136: return WidthRule{6.7f};
        case 1334: return WidthRule{8.05f};
        case 1792: return WidthRule{10.1f};
        case 1920: return WidthRule{11.02f};
        case 2340:
        case 2436:
        case 2532: return WidthRule{14.22f};
        case 2388: return WidthRule{17.4f, 2.21f, true};
        case 2688: return WidthRule{16.0f};
        case 2732: return WidthRule{24.0f, 2.6f, true};
        case 2778: return WidthRule{16.2f, 0.0f, false, true};
        default: return std::nullopt;
    }
}

void ResponsiveGrid::SetScrolling(bool on) {
    if (scroll) scroll->vertical = on;
    // Switching scrolling off leaves the indicator's alpha unchanged.
    if (on && slider) slider->alpha = 1.0f;
}

void ResponsiveGrid::UpdateGridCellSize() {
    const float w = static_cast<float>(Screen::width());
    const float h = static_cast<float>(Screen::height());
    Vector2 cell{w / i, h / i};
    if (responsiveRate) {
        // A first choice by height, which the narrow-width test and a rule's noScroll may replace
        // below.
        SetScrolling(h > 1242.0f);
        if (w < 1500.0f) {
            i = smallPhone;
            SetScrolling(true);
        }
        // Comes after the narrow-width test so that 1136 and 1334, both under 1500, end with their
        // own divisors 6.7 and 8.05 while scrolling stays on.
        if (const auto rule = RuleFor(Screen::width()); rule && (!rule->needsDynamic || is_dynamic)) {
            i = rule->divisor;
            if (rule->pixelsPerUnit > 0.0f) {
                for (const auto& image : images) {
                    if (image) image->pixelsPerUnitMultiplier = rule->pixelsPerUnit;
                }
            }
            if (rule->noScroll) SetScrolling(false);
        }
        // Both sides come from the width, which makes the cell square: 1920 / 11.02 is about 174.
        cell = {w / i, w / i};
    }
    if (gridLayoutGroup) gridLayoutGroup->cellSize = cell;
    cellWidth = cell.x;
    cellHeight = cell.y;
}

}  // namespace hf
