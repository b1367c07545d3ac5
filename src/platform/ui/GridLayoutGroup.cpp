/*
 * Lays out child rectangles as a grid. ApplyLayout collects the cells, asks CellCounts for columns
 * and rows, optionally resizes its own rectangle, then places each cell by index. Sizes are
 * computed from the rectangle passed in, so a resize made here is also carried into the local size
 * that alignment uses.
 */
#include "platform/ui/GridLayoutGroup.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/ui/RectTransform.h"

namespace hf {
namespace {

// n cells need n - 1 gaps, hence the extra gap in the division: 320 wide with cells of 100 and
// gaps of 10 gives 330 / 110 = 3. The 0.001 keeps rounding from losing a cell that fits exactly.
// At least one is returned, even if it overflows.
int FitCount(float available, float cell, float gap) {
    if (cell + gap <= 0.0f) return 1;
    return std::max(1, static_cast<int>(std::floor((available + gap + 0.001f) / (cell + gap))));
}

// Rounds up so a partly filled row counts: 7 cells in 3 columns take 3 rows.
int CeilDiv(int a, int b) { return b <= 0 ? a : (a + b - 1) / b; }

}  // namespace

Vector2 GridLayoutGroup::CellCounts(int n, const Vector2& size) const {
    if (n <= 0) return Vector2(0.0f);
    int cols = 1;
    int rows = 1;
    const int fixed = std::max(1, constraintCount);
    if (constraint == Constraint::FixedColumnCount) {
        cols = std::min(fixed, n);
        rows = CeilDiv(n, fixed);
    } else if (constraint == Constraint::FixedRowCount) {
        rows = std::min(fixed, n);
        cols = CeilDiv(n, fixed);
    } else if (startAxis == Axis::Horizontal) {
        cols = std::min(n, FitCount(size.x - padding.left - padding.right, cellSize.x, spacing.x));
        rows = CeilDiv(n, cols);
    } else {
        rows = std::min(n, FitCount(size.y - padding.top - padding.bottom, cellSize.y, spacing.y));
        cols = CeilDiv(n, rows);
    }
    return Vector2(static_cast<float>(cols), static_cast<float>(rows));
}

void GridLayoutGroup::ApplyLayout(const Rect& ownRect) {
    std::vector<RectTransform*> cells;
    for (Transform* child : transform().children()) {
        // Inactive children leave no hole in the grid.
        if (!child->gameObject().activeSelf()) continue;
        if (auto* rt = child->gameObject().GetComponent<RectTransform>()) cells.push_back(rt);
    }
    const int n = static_cast<int>(cells.size());
    Vector2 size = ownRect.size();
    const Vector2 counts = CellCounts(n, size);
    const int cols = static_cast<int>(counts.x);
    const int rows = static_cast<int>(counts.y);
    const Vector2 required(cols * cellSize.x + std::max(0, cols - 1) * spacing.x,
                           rows * cellSize.y + std::max(0, rows - 1) * spacing.y);

    if (fitContentSize) {
        RectTransform* own = GetComponent<RectTransform>();
        const int a = startAxis == Axis::Horizontal ? 1 : 0;
        const float wanted = required[a] + (a == 1 ? padding.top + padding.bottom : padding.left + padding.right);
        // Adds only the difference: a height of 200 that should be 330 raises sizeDelta by 130,
        // whatever part of the height the anchors supply.
        if (own) own->sizeDelta[a] += wanted - size[a];
        size[a] = wanted;
    }

    // Relies on TextAnchor being numbered row by row, three to a row: 5 gives fx 1.0 and fy 0.5,
    // the right edge at middle height.
    const float fx = static_cast<float>(static_cast<int>(childAlignment) % 3) * 0.5f;
    const float fy = static_cast<float>(static_cast<int>(childAlignment) / 3) * 0.5f;
    const float startX = padding.left + (size.x - padding.left - padding.right - required.x) * fx;
    const float startY = padding.top + (size.y - padding.top - padding.bottom - required.y) * fy;
    const bool fromRight = startCorner == Corner::UpperRight || startCorner == Corner::LowerRight;
    const bool fromBottom = startCorner == Corner::LowerLeft || startCorner == Corner::LowerRight;

    for (int i = 0; i < n; ++i) {
        int x = startAxis == Axis::Horizontal ? i % std::max(cols, 1) : i / std::max(rows, 1);
        int y = startAxis == Axis::Horizontal ? i / std::max(cols, 1) : i % std::max(rows, 1);
        // Mirrors the index: with 3 columns, column 0 becomes 2.
        if (fromRight) x = cols - 1 - x;
        if (fromBottom) y = rows - 1 - y;
        RectTransform& c = *cells[static_cast<size_t>(i)];
        // Cells hang from the top-left corner, measured right and down.
        c.anchorMin = Vector2(0.0f, 1.0f);
        c.anchorMax = Vector2(0.0f, 1.0f);
        c.sizeDelta = cellSize;
        const float left = startX + static_cast<float>(x) * (cellSize.x + spacing.x);
        const float top = startY + static_cast<float>(y) * (cellSize.y + spacing.y);
        // Y points up, so going down is negative: top 10, height 100 and pivot 0.5 give -60.
        c.anchoredPosition = Vector2(left + c.pivot.x * cellSize.x, -top - (1.0f - c.pivot.y) * cellSize.y);
    }
}

}  // namespace hf
