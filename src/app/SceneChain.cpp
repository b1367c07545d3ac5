/*
 * Publishes the whole list of scene names again on each activation, replacing the shorter one.
 */
#include "app/SceneChain.h"

#include "platform/core/RunSummary.h"
#include "platform/core/Scene.h"

namespace hf {

void SceneChain::OnSceneActivated(Scene& scene) {
    names_.push_back(scene.name());
    RunSummary::Set("scenes", names_);
}

}  // namespace hf
