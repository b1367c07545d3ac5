/*
 * Lays out a panel of buttons and turns their clicks into edits of the target field. Build
 * computes the grid and calls Key for each button; Key's listener passes the label to PressKey,
 * which decides between submitting, deleting and inserting. The label is therefore both the
 * caption and the command.
 */
#include "platform/ui/OnScreenKeyboard.h"

#include <array>
#include <string_view>

#include "platform/input/Input.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiBuilder.h"

namespace hf {
namespace {

constexpr std::array<std::string_view, 4> kRows{"1234567890", "QWERTYUIOP", "ASDFGHJKL", "ZXCVBNM"};
constexpr float kGap = 8.0f;

void Key(OnScreenKeyboard& keyboard, RectTransform& panel, const std::string& label, const Vector2& at, const Vector2& size) {
    Button& b = UiBuilder::CreateButton(panel, std::string("Key ") + label, label, size);
    RectTransform& r = *b.GetComponent<RectTransform>();
    // With anchor and pivot both top-left, `at` is the key's top-left corner measured from the
    // panel's, so lower rows have more negative y.
    r.SetAnchor({0.0f, 1.0f});
    r.pivot = {0.0f, 1.0f};
    r.anchoredPosition = at;
    Ref<OnScreenKeyboard> owner(keyboard);
    b.onClick.AddListener([owner, label] {
        if (owner) owner->PressKey(label);
    });
}

}  // namespace

void OnScreenKeyboard::Start() {
    if (touchOnly && !Input::touchSupported()) gameObject().SetActive(false);
}

void OnScreenKeyboard::PressKey(const std::string& key) {
    // Checked before the target, so OK submits even when no field is set.
    if (key == kOkKey) {
        onSubmit.Invoke();
        return;
    }
    InputField* field = target.Get();
    if (!field) return;
    if (key == kBackKey) {
        field->DeleteBack();
    } else {
        field->Insert(key == kSpaceKey ? std::string(" ") : key);
    }
}

OnScreenKeyboard& OnScreenKeyboard::Build(Component& parent, const Vector2& size) {
    Image& bg = UiBuilder::CreateImage(parent, "Keyboard", UiBuilder::style().panel, nullptr, size);
    RectTransform& panel = *bg.rectTransform();
    OnScreenKeyboard& keyboard = bg.gameObject().AddComponent<OnScreenKeyboard>();
    // Ten keys fill the widest row; five rows (the last holds back, space and OK) fill the height.
    const float key = (size.x - kGap * 11.0f) / 10.0f;
    // Each gap count is one more than the keys it separates, which leaves a margin at both ends.
    // The default 1200 by 400 panel gives keys 111.2 wide and 70.4 high.
    const float row = (size.y - kGap * 6.0f) / 5.0f;
    for (size_t r = 0; r < kRows.size(); ++r) {
        // Centres shorter rows: nine letters leave one column free, so the row shifts by half of
        // 119.2, which is 59.6.
        const float indent = (10.0f - static_cast<float>(kRows[r].size())) * (key + kGap) * 0.5f;
        for (size_t c = 0; c < kRows[r].size(); ++c) {
            const Vector2 at{kGap + indent + static_cast<float>(c) * (key + kGap), -kGap - static_cast<float>(r) * (row + kGap)};
            Key(keyboard, panel, std::string(1, kRows[r][c]), at, {key, row});
        }
    }
    const float y = -kGap - 4.0f * (row + kGap);
    // The bottom row spans 2 + 6 + 2 columns, and each wide key also covers the gaps inside its
    // span, so its right edge lines up with the ten-key rows.
    Key(keyboard, panel, kBackKey, {kGap, y}, {key * 2.0f + kGap, row});
    Key(keyboard, panel, kSpaceKey, {kGap + 2.0f * (key + kGap), y}, {key * 6.0f + kGap * 5.0f, row});
    Key(keyboard, panel, kOkKey, {kGap + 8.0f * (key + kGap), y}, {key * 2.0f + kGap, row});
    return keyboard;
}

}  // namespace hf
