#pragma once
// Notes every scene that becomes active, in order, as the summary's "scenes" list (the chain
// a run went through: "intro", "menu", "tdm", "Menu", ...).
#include <string>
#include <vector>

#include "platform/core/Engine.h"

namespace hf {

class SceneChain : public EngineService {
public:
    void OnSceneActivated(Scene& scene) override;
    const std::vector<std::string>& names() const { return names_; }

private:
    std::vector<std::string> names_;
};

}  // namespace hf
