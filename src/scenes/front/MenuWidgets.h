#pragma once
// Builders the menu's screens share beyond FrontWidgets: a stat bar (a `Spec` with its name,
// a bar the player cannot drag and the number), a plain progress bar, and a side panel card.
#include <string>

#include "platform/core/Color.h"
#include "platform/core/Math.h"

namespace hf {

class Component;
class Image;
class Slider;
class Spec;

namespace front {

inline const Color kPanelDark{0.08f, 0.1f, 0.16f, 0.9f};
inline const Color kBuy{0.25f, 0.62f, 0.3f, 1.0f};
inline const Color kAction{0.2f, 0.45f, 0.9f, 1.0f};
inline const Color kRefused{1.0f, 0.45f, 0.4f, 1.0f};

// A bar that shows a value: no handle, no dragging.
Slider& Bar(Component& parent, const std::string& name, const Vector2& size, const Color& fill);
// "NAME ........ 42" with the bar under the name, `width` wide, its top `y` below the parent's top.
Spec& StatBar(Component& parent, const std::string& name, const std::string& label, float width, float x, float y, int32_t max);

}  // namespace front
}  // namespace hf
