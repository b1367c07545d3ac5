#pragma once
// Opacity and interaction switches for a whole subtree.
//
// `alpha` multiplies the colour alpha of every graphic below (nested groups multiply).
// A group that is not `interactable`, or does not `blocksRaycasts`, takes its subtree out of
// pointer hit testing: its graphics neither receive pointer events nor block the ones below.
// Selectables inside a non-interactable group also show their disabled look.
#include "platform/core/Component.h"

namespace hf {

class CanvasGroup final : public Component {
public:
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;
};

}  // namespace hf
