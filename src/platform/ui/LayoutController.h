#pragma once
// A component that sets RectTransform values of its object or its children (grids, slider
// fills). The UI tree walk calls ApplyLayout on it every time it lays the tree out (for hit
// testing and for drawing), after its own placement and before its children's.
#include "platform/ui/Rect.h"

namespace hf {

class ILayoutController {
public:
    virtual ~ILayoutController() = default;
    // `ownRect` is the object's rectangle in local units as the walk placed it.
    virtual void ApplyLayout(const Rect& ownRect) = 0;
};

}  // namespace hf
