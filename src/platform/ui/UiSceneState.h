#pragma once
// Per-scene bookkeeping of the UI: the live canvases, and what each UI object's components
// are, so the walk that runs several times a frame does not search component lists by type.
// An object's entry is rebuilt whenever its list of components changed (compared by id,
// so a component freed and another made in its place is noticed).
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "platform/core/Object.h"
#include "platform/core/Scene.h"

namespace hf {

class Canvas;
class CanvasGroup;
class Component;
class GameObject;
class Graphic;
class ILayoutController;
class RectMask2D;
class RectTransform;

class UiSceneState final : public SceneExtension {
public:
    struct Layout {
        Component* component;
        ILayoutController* controller;
    };
    // Every component of these kinds on the object, enabled or not (check before use).
    struct Parts {
        RectTransform* rectTransform = nullptr;
        std::vector<Layout> layouts;
        std::vector<Graphic*> graphics;
        std::vector<CanvasGroup*> groups;
        std::vector<RectMask2D*> masks;
    };

    const Parts& PartsOf(const GameObject& object);
    // Ends one walk of the tree: entries of objects not seen for a while are dropped.
    void EndWalk();

    // Canvases that are enabled and active, kept by the canvases themselves.
    void AddCanvas(Canvas& canvas);
    void RemoveCanvas(Canvas& canvas);
    const std::vector<Canvas*>& canvases() const { return canvases_; }

private:
    struct Entry {
        std::vector<ObjectId> ids;
        Parts parts;
        uint64_t seen = 0;
    };
    std::unordered_map<uint64_t, Entry> entries_;
    std::vector<Canvas*> canvases_;
    uint64_t walk_ = 0;
};

}  // namespace hf
