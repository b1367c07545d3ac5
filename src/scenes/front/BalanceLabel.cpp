/*
 * Rewrites a label every frame from the currency's fields and the stored experience, so a changed
 * balance shows without a call to the label.
 */
#include "scenes/front/BalanceLabel.h"

#include <string>

#include "game/progression/Currency.h"
#include "game/progression/PrefKeys.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/ui/Text.h"

namespace hf {

void BalanceLabel::LateUpdate() {
    // FrontScenery::Screen sets both only after adding the component.
    if (!currency || !label) return;
    label->text = std::to_string(currency->coins) + " coins   " + std::to_string(currency->gems) + " gems   " +
                  std::to_string(currency->cups) + " cups   " + std::to_string(PlayerPrefs::GetInt(prefs::xp)) + " xp";
}

}  // namespace hf
