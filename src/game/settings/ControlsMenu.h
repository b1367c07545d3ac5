#pragma once
// The controls screen: one row per action of the desktop scheme with its key. A click on a row
// waits for the next key or mouse button and binds it (the action that had it takes the old
// key), stores the set at once and applies it; Escape gives up waiting. F3, F11 and F12 belong
// to the window and are not offered. Reset puts every default back; Back loads `backScene`.
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Color.h"

#include "platform/core/Component.h"
#include "platform/input/InputBinding.h"

namespace hf {

class Button;
class Text;

class ControlsMenu : public Component {
public:
    struct Row {
        Button* button = nullptr;
        Text* key = nullptr;  // the bound key's name
    };
    // Rows in InputBindings::Actions() order, set by the scene.
    std::vector<Row> rows;
    // A row's colour while it is not waiting for its key.
    Color rowColor{0.16f, 0.22f, 0.36f, 0.95f};
    Text* hint = nullptr;
    std::string backScene = "menu";

    // What the screen calls an action ("Walk forward" for "Forward").
    static std::string_view Label(std::string_view action);

    void Start() override;
    void Update() override;

    // Row buttons call this: waits for a key for `action` from the next frame on.
    void Listen(int action);
    void CancelListening();
    void ResetToDefaults();
    void Back();
    int listening() const { return listening_; }
    // Shows the current bindings in the rows.
    void Refresh();

private:
    bool PressedThisFrame(InputBinding& out) const;
    void Bind(const InputBinding& binding);

    int listening_ = -1;
    long long listenFrom_ = 0;
    // A mouse press that made a binding also ends in a click; that click must not open a row.
    bool swallowClick_ = false;
};

}  // namespace hf
