#pragma once
// A list of options bound to the option index stored under `name`. The label `text` shows the
// chosen option followed by `endString`; Expand unfolds `list` (whose entries call ChangeState
// with their index), ChangeState stores the index at once and folds the list again.
//
// Roles: with `qualityMode` the chosen index is the render quality level; with `fpsMode` the
// option text, read as a decimal number, is the frame-rate cap (through `manager`) and the
// label ends in " FPS". `onChanged` tells the scene of a choice (the palette repaints at once).
//
// A stored index at or beyond the options logs "Saving system error" and shows and applies
// option 0, leaving the stored value as it is.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/ui/UiEvent.h"

namespace hf {

class QualityManager;
class Text;

class ListSetting : public Component {
public:
    static constexpr const char* kFpsEnd = " FPS";

    Ref<QualityManager> manager;
    Ref<Text> text;
    Ref<GameObject> list;
    int32_t state = 0;
    std::string name;  // preference key
    std::vector<std::string> settings;  // option texts
    bool qualityMode = false;
    bool fpsMode = false;
    bool expanded = false;
    std::string endString;
    UiEvent<int> onChanged;

    void Start() override;
    void Load();
    void ApplyChanges();
    void ChangeState(int i);
    void Collapse();
    void Expand();

    // The option a stored index may pick: `stored` when it is one, else 0 with the error line.
    static int32_t CheckedIndex(int32_t stored, size_t optionCount);

private:
    void ShowState();
};

}  // namespace hf
