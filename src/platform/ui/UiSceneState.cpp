/*
 * Caches each object's UI components by type and keeps the list of live canvases. PartsOf looks up
 * an object's entry, rebuilds it if the component ids differ and stamps it with the current walk;
 * EndWalk advances that counter and now and then drops stale entries. The cached pointers are not
 * owned.
 */
#include "platform/ui/UiSceneState.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/LayoutController.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/RectTransform.h"

namespace hf {
namespace {

constexpr uint64_t kForgetAfterWalks = 256;

// Index in the high half, generation in the low half: the same index with another generation gets
// its own entry.
uint64_t Key(ObjectId id) { return (static_cast<uint64_t>(id.index) << 32) | id.generation; }

bool SameIds(const std::vector<ObjectId>& ids, const GameObject& obj) {
    const auto& comps = obj.components();
    if (ids.size() != comps.size()) return false;
    for (size_t i = 0; i < ids.size(); ++i) {
        // Compared position by position, so a reordered list also causes a rebuild.
        if (!(ids[i] == comps[i]->id())) return false;
    }
    return true;
}

}  // namespace

const UiSceneState::Parts& UiSceneState::PartsOf(const GameObject& obj) {
    Entry& e = entries_[Key(obj.id())];
    e.seen = walk_;
    if (SameIds(e.ids, obj)) return e.parts;
    e.ids.clear();
    e.parts = Parts{};
    for (const auto& owned : obj.components()) {
        Component* c = owned.get();
        e.ids.push_back(c->id());
        if (auto* rt = dynamic_cast<RectTransform*>(c)) {
            // The first one wins if an object has several.
            if (!e.parts.rectTransform) e.parts.rectTransform = rt;
            continue;
        }
        // Tested outside the else-if chain, so a component that is both a layout controller and a
        // graphic lands in both lists.
        if (auto* layout = dynamic_cast<ILayoutController*>(c)) e.parts.layouts.push_back({c, layout});
        if (auto* g = dynamic_cast<Graphic*>(c)) e.parts.graphics.push_back(g);
        else if (auto* group = dynamic_cast<CanvasGroup*>(c)) e.parts.groups.push_back(group);
        else if (auto* mask = dynamic_cast<RectMask2D*>(c)) e.parts.masks.push_back(mask);
    }
    return e.parts;
}

void UiSceneState::EndWalk() {
    ++walk_;
    if (walk_ % kForgetAfterWalks != 0) return;
    for (auto it = entries_.begin(); it != entries_.end();) {
        // An entry last seen in walk 255 survives the sweep at 256, being 1 walk old, and goes at
        // 512, when it is 257 old.
        if (walk_ - it->second.seen > kForgetAfterWalks) it = entries_.erase(it);
        else ++it;
    }
}

void UiSceneState::AddCanvas(Canvas& canvas) {
    if (std::find(canvases_.begin(), canvases_.end(), &canvas) == canvases_.end()) canvases_.push_back(&canvas);
}

void UiSceneState::RemoveCanvas(Canvas& canvas) {
    canvases_.erase(std::remove(canvases_.begin(), canvases_.end(), &canvas), canvases_.end());
}

}  // namespace hf
