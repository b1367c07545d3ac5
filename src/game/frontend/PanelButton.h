#pragma once
// Opens and closes one panel (bound to buttons in the scene).
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

namespace hf {

class PanelButton : public Component {
public:
    Ref<GameObject> panel;

    void Open() {
        if (panel) panel->SetActive(true);
    }
    void Close() {
        if (panel) panel->SetActive(false);
    }
};

}  // namespace hf
