#pragma once
// Hero buttons are 150 units square, except on the two tablet widths (2732 and 2388 pixels),
// where they are `ipadRes` square with a 10-unit gap.
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

namespace hf {

class GridLayoutGroup;

class ResponsiveHeroButtons : public Component {
public:
    static constexpr float kPhoneSize = 150.0f;

    Ref<GridLayoutGroup> gridLayoutGroup;
    bool alwaysUpdate = false;
    float ipadRes = 220.0f;
    float cellWidth = 0.0f;
    float cellHeight = 0.0f;

    void Start() override { UpdateGridCellSize(); }
    void Update() override {
        if (alwaysUpdate) UpdateGridCellSize();
    }
    void UpdateGridCellSize();
};

}  // namespace hf
