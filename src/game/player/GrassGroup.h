#pragma once
// A patch of tall grass: while the player's hit volume (tag "Player") is inside it the patch
// turns see-through (hideMat) and the player is marked as hiding in it; leaving restores the
// normal look (baseMat) and clears the mark, also when the player is still in another patch.
// The patch's own collider is a trigger tagged "Grass": bot sight rays stop at it, so a hero
// inside is hidden from bots outside, and auto-shoot fires through it.
//
// With tryCombining, the meshes of the child renderers become one mesh on the patch's own
// renderer when it starts (one draw instead of one per blade tuft); the children stop drawing.
#include <memory>
#include <vector>

#include "platform/core/Component.h"

namespace hf {

class Material;
class MeshRenderer;
class Player;

class GrassGroup : public Component {
public:
    bool hide = false;
    Player* player = nullptr;  // found on the first entry
    std::vector<MeshRenderer*> renderers;
    std::shared_ptr<Material> baseMat;
    std::shared_ptr<Material> hideMat;
    bool tryCombining = false;

    void ChangeMat(const std::shared_ptr<Material>& mat);
    // Grass receives no shadows.
    void UpdateShadows();
    void CombineMeshes();
    void Unhide();

    void Start() override;
    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;
};

}  // namespace hf
