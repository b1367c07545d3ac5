/*
 * Picks one square size from the screen width and records it even when there is no grid to apply
 * it to.
 */
#include "game/frontend/ResponsiveHeroButtons.h"

#include "platform/device/Screen.h"
#include "platform/ui/GridLayoutGroup.h"

namespace hf {

void ResponsiveHeroButtons::UpdateGridCellSize() {
    const int w = Screen::width();
    const float size = (w == 2732 || w == 2388) ? ipadRes : kPhoneSize;
    cellWidth = size;
    cellHeight = size;
    if (!gridLayoutGroup) return;
    gridLayoutGroup->cellSize = {size, size};
    // At the phone size the grid keeps the spacing it already has.
    if (size == ipadRes) gridLayoutGroup->spacing = {10.0f, 10.0f};
}

}  // namespace hf
