#pragma once
// The credits of the settings screen: OpenCredits shows `creditsPanel`, CloseCredits hides it.
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

namespace hf {

class SettingPanels : public Component {
public:
    Ref<GameObject> creditsPanel;

    void OpenCredits() {
        if (creditsPanel) creditsPanel->SetActive(true);
    }
    void CloseCredits() {
        if (creditsPanel) creditsPanel->SetActive(false);
    }
};

}  // namespace hf
