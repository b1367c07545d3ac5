#pragma once
// Small builders the front-end scenes (intro, menu, lobby) share: placed labels, panels and
// buttons on a 1920×1080 reference canvas, and a screen animator state that shows one panel
// and hides the others.
#include <string>
#include <vector>

#include "platform/anim/AnimatorController.h"
#include "platform/core/Color.h"
#include "platform/core/Math.h"
#include "platform/ui/TextLayout.h"

namespace hf {

class Button;
class Component;
class Image;
class RectTransform;
class Text;

namespace front {

inline const Color kGold{1.0f, 0.80f, 0.25f, 1.0f};
inline const Color kGem{0.55f, 0.85f, 1.0f, 1.0f};
inline const Color kCup{1.0f, 0.62f, 0.3f, 1.0f};
inline const Color kDim{0.75f, 0.8f, 0.9f, 1.0f};
inline const Color kBackdrop{0.05f, 0.07f, 0.12f, 0.86f};

// Anchors and pivot at `anchor`, then the offset from there.
RectTransform& Place(RectTransform& r, const Vector2& anchor, const Vector2& position);
Text& Label(Component& parent, const std::string& name, const std::string& text, float size, const Vector2& anchor,
            const Vector2& position, const Vector2& box, TextAnchor align = TextAnchor::MiddleCenter);
Image& Panel(Component& parent, const std::string& name, const Color& color, const Vector2& size, const Vector2& anchor,
             const Vector2& position);
// A panel that fills its parent (a screen), with a CanvasGroup so its state can fade it.
Image& Screen(Component& parent, const std::string& name, const Color& color);
Button& ButtonAt(Component& parent, const std::string& name, const std::string& label, const Vector2& size,
                 const Vector2& anchor, const Vector2& position, const Color& color);

// A state `state` that shows `shown` (fading it in) and hides every other path of `all`.
void ScreenState(AnimatorController::Builder& b, const std::string& state, const std::string& shown,
                 const std::vector<std::string>& all);

}  // namespace front
}  // namespace hf
