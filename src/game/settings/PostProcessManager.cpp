/*
 * Switches one post-processing layer on or off on request, and does nothing when no layer is set.
 */
#include "game/settings/PostProcessManager.h"

#include "platform/render/PostProcessLayer.h"

namespace hf {

void PostProcessManager::ActivateLayer() {
    if (PostProcessLayer* l = layer.Get()) l->SetEnabled(true);
}

void PostProcessManager::DeactivateLayer() {
    if (PostProcessLayer* l = layer.Get()) l->SetEnabled(false);
}

}  // namespace hf
