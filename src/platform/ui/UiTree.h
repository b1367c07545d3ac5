#pragma once
// Walks the UI of a scene: every active root Canvas (lowest sortingOrder first) and its
// objects depth first in sibling order, which is the draw order (later is on top). The walk
// applies layout controllers, places every element, and carries CanvasGroup alpha and
// raycast state and RectMask2D clipping down the tree. Objects without a RectTransform, and
// everything below them, are not part of the UI.
//
// Nodes hold raw pointers that stay valid until the end of the frame (destruction is
// deferred), so use them within the frame they were collected in.
#include <vector>

#include "platform/ui/RectTransform.h"

struct ImDrawList;

namespace hf {

class Scene;
class Canvas;
class Graphic;
class GameObject;

struct UiNode {
    GameObject* object = nullptr;
    RectTransform* rectTransform = nullptr;
    RectTransform::Placement placement;
    Rect clip;                        // screen pixels
    float alpha = 1.0f;               // product of the CanvasGroup alphas above and here
    bool receivesPointers = true;     // no CanvasGroup above or here turned raycasts off
    std::vector<Graphic*> graphics;   // enabled graphics on the object, in component order
};

struct UiHit {
    GameObject* object = nullptr;
    Graphic* graphic = nullptr;
    explicit operator bool() const { return object != nullptr; }
};

class UiTree {
public:
    // Active, enabled root canvases in draw order.
    static std::vector<Canvas*> RootCanvases(Scene& scene);
    static std::vector<UiNode> Collect(Scene& scene, const Vector2& screenSize);
    // The topmost raycast target under `screenPoint` that receives pointers.
    static UiHit Raycast(const std::vector<UiNode>& nodes, const Vector2& screenPoint);
    static void Paint(const std::vector<UiNode>& nodes, ImDrawList& drawList, const Vector2& screenSize);
    // Collect and Paint: what the UI painter does every built frame.
    static void PaintScene(Scene& scene, ImDrawList& drawList, const Vector2& screenSize);
};

}  // namespace hf
