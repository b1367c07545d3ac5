/*
 * Toggles a panel from pointer enter and exit events, keeping no state of its own.
 */
#include "game/hud/ExtraInformation.h"

namespace hf {

void ExtraInformation::OnPointerEnter(PointerEventData&) {
    if (panel) panel->SetActive(true);
}

void ExtraInformation::OnPointerExit(PointerEventData&) {
    if (panel) panel->SetActive(false);
}

}  // namespace hf
