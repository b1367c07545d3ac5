#pragma once
// Shared by the summary figures: show exactly one head and one body of per-hero lists.
#include <string>
#include <vector>

#include "platform/core/GameObject.h"

namespace hf {

class SkinParts {
public:
    // Hides every entry of both lists, then shows entry `index` of each. Returns false (and logs
    // `who` with the index) when `index` is outside either list; nothing is shown then.
    static bool ShowOnly(const std::vector<Ref<GameObject>>& heads, const std::vector<Ref<GameObject>>& bodies,
                         int index, const std::string& who);
};

}  // namespace hf
