#pragma once
// A drop-down list: shows the chosen option in `captionText` (and `captionImage`), and on a
// click opens a list of every option over the whole canvas. Choosing an option sets the value
// and closes the list; a click anywhere else closes it unchanged. The list scrolls when it is
// taller than `maxListHeight`.
//
// `onValueChanged` runs with the new index whenever the value changes (by the list or by
// SetValue). Values are clamped to the options; with no options SetValue is ignored.
#include <string>
#include <vector>

#include "platform/core/Color.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/UiEvent.h"

namespace hf {

class Text;
class Image;
class GameObject;

class Dropdown : public Selectable, public IPointerClickHandler {
public:
    struct OptionData {
        std::string text;
        SpriteRef image;
    };

    std::vector<OptionData> options;
    Ref<Text> captionText;
    Ref<Image> captionImage;
    UiEvent<int> onValueChanged;

    // Look of the opened list, in reference pixels.
    float itemHeight = 64.0f;
    float itemFontSize = 30.0f;
    float maxListHeight = 480.0f;
    Color listColor{0.12f, 0.14f, 0.18f, 0.97f};
    Color itemColor{0.18f, 0.21f, 0.27f, 1.0f};
    Color selectedItemColor{0.22f, 0.45f, 0.85f, 1.0f};
    Color itemTextColor = Color::white;

    int value() const { return value_; }
    void SetValue(int v) { Set(v, true); }
    void SetValueWithoutNotify(int v) { Set(v, false); }

    void AddOptions(const std::vector<std::string>& texts);
    void AddOptions(const std::vector<OptionData>& more);
    void ClearOptions();
    // Shows the current option in the caption.
    void RefreshShownValue();

    void Show();
    void Hide();
    bool IsExpanded() const { return list_.Get() != nullptr; }
    // The list's root object while it is open (tests and custom styling).
    GameObject* listObject() const { return list_.Get(); }

    void OnPointerClick(PointerEventData& data) override;
    void Start() override { RefreshShownValue(); }
    void OnDisable() override;

private:
    void Set(int v, bool notify);
    void Choose(int index);

    int value_ = 0;
    Ref<GameObject> list_;
};

}  // namespace hf
