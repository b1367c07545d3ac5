#pragma once
// Arranges the active children of its object in a grid of equal cells (`cellSize` with
// `spacing`, inside `padding`), filling rows first (or columns with a vertical start axis)
// from `startCorner`. The column count follows from the width (Flexible) or is fixed;
// the block of cells sits in the padded area by `childAlignment`. Children's anchors, pivot
// position and size are overwritten at every layout pass (hit test and draw).
//
// With `fitContentSize` the object's own height (width for a vertical start axis) grows or
// shrinks to hold every cell, as scroll view contents need.
#include "platform/core/Component.h"
#include "platform/ui/LayoutController.h"
#include "platform/ui/TextLayout.h"

namespace hf {

class GridLayoutGroup : public Component, public ILayoutController {
public:
    enum class Corner { UpperLeft, UpperRight, LowerLeft, LowerRight };
    enum class Axis { Horizontal, Vertical };
    enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };
    struct Padding {
        float left = 0.0f;
        float right = 0.0f;
        float top = 0.0f;
        float bottom = 0.0f;
    };

    Vector2 cellSize{100.0f, 100.0f};
    Vector2 spacing{0.0f, 0.0f};
    Padding padding;
    Corner startCorner = Corner::UpperLeft;
    Axis startAxis = Axis::Horizontal;
    TextAnchor childAlignment = TextAnchor::UpperLeft;
    Constraint constraint = Constraint::Flexible;
    int constraintCount = 2;
    bool fitContentSize = false;

    // Columns and rows that `childCount` cells take in a rectangle of `size`.
    Vector2 CellCounts(int childCount, const Vector2& size) const;
    void ApplyLayout(const Rect& ownRect) override;
};

}  // namespace hf
