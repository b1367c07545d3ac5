/*
 * Flattens the active canvases into one list of nodes, parents before children, which painting
 * reads forwards and hit testing reads backwards, so what is drawn last is hit first. Collect
 * builds the list by sending a Walker down from each root canvas, with the component lists of
 * every object taken from the scene's UiSceneState. Layouts run during that walk, so collecting
 * can change the scene, while Raycast and Paint only read the finished nodes.
 */
#include "platform/ui/UiTree.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/LayoutController.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/UiPainter.h"
#include "platform/ui/UiSceneState.h"

namespace hf {
namespace {

// What an object passes down to its children. Each visit changes its own copy, so one branch's
// alpha, clip or raycast state never reaches a sibling.
struct Inherited {
    RectTransform::Placement parent;
    Rect clip;
    float alpha = 1.0f;
    bool receives = true;
};

class Walker {
public:
    Walker(const Vector2& screen, UiSceneState& state, std::vector<UiNode>& out) : screen_(screen), state_(state), out_(out) {}

    void Root(Canvas& canvas) {
        Inherited in;
        in.clip = Rect(0.0f, 0.0f, screen_.x, screen_.y);
        Visit(canvas.gameObject(), in, &canvas);
    }

private:
    // A root canvas is placed from the screen alone; its inherited parent placement is still the
    // default one and is not read.
    RectTransform::Placement Place(const RectTransform& rt, const Inherited& in, const Canvas* root) const {
        return root ? root->RootPlacement(screen_) : rt.PlaceIn(in.parent);
    }

    // Returning early drops the whole subtree, since children are reached only from the end of
    // this method. Layouts come before the children because a child's placement is worked out when
    // it is visited.
    void Visit(GameObject& obj, const Inherited& in, const Canvas* root) {
        if (!obj.activeSelf()) return;
        // Stays valid through this visit: only a later PartsOf of this object rebuilds it.
        const UiSceneState::Parts& parts = state_.PartsOf(obj);
        RectTransform* rt = parts.rectTransform;
        if (!rt) return;
        RectTransform::Placement placement = Place(*rt, in, root);
        if (!parts.layouts.empty()) {
            for (const UiSceneState::Layout& l : parts.layouts) {
                if (l.component->isActiveAndEnabled()) l.controller->ApplyLayout(placement.rect);
            }
            placement = Place(*rt, in, root);  // a layout may have resized its own object
        }

        Inherited next = in;
        next.parent = placement;
        for (const CanvasGroup* g : parts.groups) {
            if (!g->isActiveAndEnabled()) continue;
            // Nested groups multiply: 0.5 inside 0.5 gives 0.25. The raycast flag can only go from
            // true to false on the way down, so an inner group cannot turn pointers back on.
            next.alpha *= g->alpha;
            next.receives = next.receives && g->interactable && g->blocksRaycasts;
        }
        UiNode node;
        node.object = &obj;
        node.rectTransform = rt;
        node.placement = placement;
        // The inherited clip, not the one narrowed below: an object's own mask limits its children
        // but not its own graphics.
        node.clip = in.clip;
        node.alpha = next.alpha;
        node.receivesPointers = next.receives;
        for (Graphic* g : parts.graphics) {
            if (g->isActiveAndEnabled()) node.graphics.push_back(g);
        }
        // Added even when it has no graphics; both readers skip such nodes. The node is moved from
        // here, so nothing after this may use it.
        out_.push_back(std::move(node));

        const bool masked = std::any_of(parts.masks.begin(), parts.masks.end(), [](const RectMask2D* m) { return m->isActiveAndEnabled(); });
        // Masks only ever narrow the area: x from 0 to 100 outside and 50 to 200 inside leaves 50
        // to 100. The mask's rectangle is turned into screen bounds first, because clips are kept
        // in screen pixels.
        if (masked) next.clip = in.clip.Intersect(placement.frame.ScreenBounds(placement.rect));
        // By index: a layout or a handler may add children while the UI is being walked.
        const auto& children = obj.transform().children();
        for (size_t i = 0; i < children.size(); ++i) Visit(children[i]->gameObject(), next, nullptr);
    }

    Vector2 screen_;
    UiSceneState& state_;
    std::vector<UiNode>& out_;
};

}  // namespace

std::vector<Canvas*> UiTree::RootCanvases(Scene& scene) {
    std::vector<Canvas*> roots;
    for (Canvas* c : scene.extension<UiSceneState>().canvases()) {
        if (c->isActiveAndEnabled() && c->isRootCanvas()) roots.push_back(c);
    }
    // The serial number settles equal sorting orders. std::sort does not keep the order of equal
    // elements, so without it such canvases could swap places between frames.
    std::sort(roots.begin(), roots.end(), [](const Canvas* a, const Canvas* b) {
        return a->sortingOrder != b->sortingOrder ? a->sortingOrder < b->sortingOrder : a->serial() < b->serial();
    });
    return roots;
}

std::vector<UiNode> UiTree::Collect(Scene& scene, const Vector2& screenSize) {
    std::vector<UiNode> nodes;
    UiSceneState& state = scene.extension<UiSceneState>();
    Walker walker(screenSize, state, nodes);
    for (Canvas* c : RootCanvases(scene)) walker.Root(*c);
    state.EndWalk();
    return nodes;
}

UiHit UiTree::Raycast(const std::vector<UiNode>& nodes, const Vector2& point) {
    for (auto it = nodes.rbegin(); it != nodes.rend(); ++it) {
        const UiNode& n = *it;
        // The clip is tested with the screen point, before the conversion to the local space that
        // the graphics' own hit tests use.
        if (!n.receivesPointers || n.graphics.empty() || !n.clip.Contains(point)) continue;
        const Vector2 local = n.placement.frame.ToLocal(point);
        for (auto g = n.graphics.rbegin(); g != n.graphics.rend(); ++g) {
            // A node whose graphics all miss does not block the pointer; the search goes on to the
            // node drawn beneath it.
            if ((*g)->raycastTarget && (*g)->HitTest(local, n.placement.rect)) return UiHit{n.object, *g};
        }
    }
    return {};
}

void UiTree::Paint(const std::vector<UiNode>& nodes, ImDrawList& drawList, const Vector2& screenSize) {
    UiPainter painter(drawList, screenSize);
    for (const UiNode& n : nodes) {
        // A zero scale folds everything onto a line or a point: nothing would show.
        const Vector2 scale = n.placement.frame.scale;
        // Invisible nodes are skipped only for painting. Raycast does not look at alpha, so a
        // fully faded graphic can still take the pointer unless a group turns that off.
        if (n.graphics.empty() || n.alpha <= 0.0f || scale.x == 0.0f || scale.y == 0.0f) continue;
        // The nodes may have been collected for another screen size, so the clip is cut to the one
        // being painted.
        const Rect clip = n.clip.Intersect(Rect(0.0f, 0.0f, screenSize.x, screenSize.y));
        if (clip.width <= 0.0f || clip.height <= 0.0f) continue;
        painter.Begin(n.placement.frame, clip, n.alpha);
        for (const Graphic* g : n.graphics) g->Paint(painter, n.placement.rect);
        painter.End();
    }
}

void UiTree::PaintScene(Scene& scene, ImDrawList& drawList, const Vector2& screenSize) {
    Paint(Collect(scene, screenSize), drawList, screenSize);
}

}  // namespace hf
