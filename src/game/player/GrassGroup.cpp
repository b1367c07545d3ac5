/*
 * Swaps a patch's material and the player's hiding mark as the trigger volume is entered and left.
 * Start turns shadows off and then, if asked, folds the child meshes into one, after which
 * material changes act on that single renderer.
 */
#include "game/player/GrassGroup.h"

#include "game/match/Tags.h"
#include "game/player/Player.h"
#include "game/player/PlayerTunnel.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/physics/Collider.h"
#include "platform/render/MeshRenderer.h"

namespace hf {

void GrassGroup::Start() {
    hide = false;
    UpdateShadows();
    if (tryCombining) CombineMeshes();
}

void GrassGroup::ChangeMat(const std::shared_ptr<Material>& mat) {
    for (MeshRenderer* r : renderers) {
        if (r) r->material = mat;
    }
}

void GrassGroup::UpdateShadows() {
    for (MeshRenderer* r : renderers) {
        if (r) r->receiveShadows = false;
    }
}

void GrassGroup::CombineMeshes() {
    auto* own = GetComponent<MeshRenderer>();
    if (!own) {
        Log::Error("GrassGroup: no renderer of its own to combine into");
        return;
    }
    // Relative to the patch, so the combined mesh lands where the children were.
    const Matrix4x4 toPatch = transform().worldToLocalMatrix();
    std::vector<CombineInstance> parts;
    for (MeshRenderer* child : GetComponentsInChildren<MeshRenderer>()) {
        // The patch's own renderer is the destination, so it must be neither merged nor switched
        // off.
        if (child == own || !child->mesh) continue;
        parts.push_back({child->mesh, toPatch * child->transform().localToWorldMatrix()});
        child->SetEnabled(false);
    }
    own->mesh = Mesh::Combine(parts);
    own->receiveShadows = false;
    if (!own->material) own->material = baseMat;
    renderers = {own};
}

// Resets the look and the latch only: player->hiding stays as it is, and the exit that follows is
// ignored because hide is already false.
void GrassGroup::Unhide() {
    ChangeMat(baseMat);
    hide = false;
}

void GrassGroup::OnTriggerEnter(Collider& other) {
    // hide also serves as a latch: while it is set further entries do nothing, and the first exit
    // releases it.
    if (hide || !other.CompareTag(tags::Player)) return;
    if (!player) {
        if (const auto* tunnel = other.GetComponent<PlayerTunnel>()) player = tunnel->player_script;
    }
    // Without a player the patch still changes its look, but nobody is marked.
    if (player) {
        player->hiding = true;
        player->hidingGrass = this;
    }
    ChangeMat(hideMat);
    hide = true;
}

void GrassGroup::OnTriggerExit(Collider& other) {
    if (!hide || !other.CompareTag(tags::Player)) return;
    if (!player) {
        Log::Error("Player is null on grass group!");
    } else {
        player->hiding = false;
    }
    ChangeMat(baseMat);
    hide = false;
}

}  // namespace hf
