#pragma once
// Builds ready-wired widgets the way scene code wants them: each call makes an object with
// a RectTransform under `parent` (any component of the parent object), anchored at the
// parent's centre with the given size, and returns the main component. Position it through
// its RectTransform afterwards. The default look is the game's: rounded dark panels, blue
// buttons, white DejaVu text.
#include <string>
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/Color.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/TextLayout.h"

namespace hf {

class Scene;
class Component;
class Canvas;
class RectTransform;
class Image;
class RawImage;
class Text;
class Button;
class Toggle;
class Slider;
class Dropdown;
class InputField;
class ScrollRect;

class UiBuilder {
public:
    struct Style {
        Color panel{0.09f, 0.11f, 0.15f, 0.92f};
        Color button{0.20f, 0.45f, 0.90f, 1.0f};
        Color field{0.16f, 0.19f, 0.25f, 1.0f};
        Color fill{0.30f, 0.75f, 0.35f, 1.0f};
        Color text = Color::white;
        Color placeholder{1.0f, 1.0f, 1.0f, 0.45f};
        float fontSize = 36.0f;
        float cornerRadius = 14.0f;
    };
    static Style& style();

    static Canvas& CreateCanvas(Scene& scene, const std::string& name, const Vector2& referenceResolution = {1920.0f, 1080.0f},
                                int sortingOrder = 0);
    static RectTransform& CreateRect(Component& parent, const std::string& name, const Vector2& size = {100.0f, 100.0f});
    static Image& CreateImage(Component& parent, const std::string& name, const Color& color, SpriteRef sprite = nullptr,
                              const Vector2& size = {100.0f, 100.0f});
    static RawImage& CreateRawImage(Component& parent, const std::string& name, const Vector2& size = {100.0f, 100.0f});
    static Text& CreateText(Component& parent, const std::string& name, const std::string& text, float fontSize = 36.0f,
                            TextAnchor alignment = TextAnchor::MiddleCenter, const Vector2& size = {400.0f, 60.0f});
    // A rounded button with a centred label (its child "Text").
    static Button& CreateButton(Component& parent, const std::string& name, const std::string& label,
                                const Vector2& size = {320.0f, 96.0f});
    // A box with a check mark and a label to its right.
    static Toggle& CreateToggle(Component& parent, const std::string& name, const std::string& label,
                                const Vector2& size = {360.0f, 64.0f});
    // A track with a fill and a round handle (children "Fill Area/Fill", "Handle Slide Area/Handle").
    static Slider& CreateSlider(Component& parent, const std::string& name, float minValue, float maxValue, float value,
                                const Vector2& size = {480.0f, 40.0f});
    static Dropdown& CreateDropdown(Component& parent, const std::string& name, const std::vector<std::string>& options,
                                    const Vector2& size = {420.0f, 80.0f});
    static InputField& CreateInputField(Component& parent, const std::string& name, const std::string& placeholder,
                                        const Vector2& size = {560.0f, 96.0f});
    // A panel with a clipping "Viewport" (inset 8) and a "Content" hanging from its top edge,
    // as wide as the viewport; size the content (or give it a GridLayoutGroup with
    // fitContentSize) to scroll.
    static ScrollRect& CreateScrollView(Component& parent, const std::string& name, const Vector2& size = {600.0f, 400.0f});
};

}  // namespace hf
