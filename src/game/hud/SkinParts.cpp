/*
 * Switches a figure to one head and one body of the same index. Both lists are hidden before the
 * index is checked, so a bad index leaves an empty figure rather than the previous hero.
 */
#include "game/hud/SkinParts.h"

#include "platform/core/Log.h"

namespace hf {
namespace {
void HideAll(const std::vector<Ref<GameObject>>& list) {
    for (const auto& o : list) {
        if (o) o->SetActive(false);
    }
}
bool Inside(const std::vector<Ref<GameObject>>& list, int index) {
    return index >= 0 && index < static_cast<int>(list.size());
}
}  // namespace

bool SkinParts::ShowOnly(const std::vector<Ref<GameObject>>& heads, const std::vector<Ref<GameObject>>& bodies,
                         int index, const std::string& who) {
    HideAll(heads);
    HideAll(bodies);
    if (!Inside(heads, index) || !Inside(bodies, index)) {
        Log::Error(who + " has no head and body for hero " + std::to_string(index));
        return false;
    }
    // A null entry is skipped, and the call still returns true.
    if (heads[index]) heads[index]->SetActive(true);
    if (bodies[index]) bodies[index]->SetActive(true);
    return true;
}

}  // namespace hf
