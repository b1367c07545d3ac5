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

namespace hf {
namespace {

struct Inherited {
    RectTransform::Placement parent;
    Rect clip;
    float alpha = 1.0f;
    bool receives = true;
};

template <class T>
bool HasLive(const GameObject& obj) {
    for (T* c : obj.GetComponents<T>()) {
        if (c->isActiveAndEnabled()) return true;
    }
    return false;
}

void ApplyLayouts(GameObject& obj, const Rect& ownRect) {
    const auto& comps = obj.components();
    for (size_t i = 0; i < comps.size(); ++i) {
        Component* c = comps[i].get();
        if (!c->isActiveAndEnabled()) continue;
        if (auto* layout = dynamic_cast<ILayoutController*>(c)) layout->ApplyLayout(ownRect);
    }
}

class Walker {
public:
    Walker(const Vector2& screen, std::vector<UiNode>& out) : screen_(screen), out_(out) {}

    void Root(Canvas& canvas) {
        Inherited in;
        in.clip = Rect(0.0f, 0.0f, screen_.x, screen_.y);
        Visit(canvas.gameObject(), in, &canvas);
    }

private:
    RectTransform::Placement Place(const RectTransform& rt, const Inherited& in, const Canvas* root) const {
        return root ? root->RootPlacement(screen_) : rt.PlaceIn(in.parent);
    }

    void Visit(GameObject& obj, const Inherited& in, const Canvas* root) {
        if (!obj.activeSelf()) return;
        RectTransform* rt = obj.GetComponent<RectTransform>();
        if (!rt) return;
        RectTransform::Placement placement = Place(*rt, in, root);
        ApplyLayouts(obj, placement.rect);
        placement = Place(*rt, in, root);  // a layout may have resized its own object

        Inherited next = in;
        next.parent = placement;
        for (CanvasGroup* g : obj.GetComponents<CanvasGroup>()) {
            if (!g->isActiveAndEnabled()) continue;
            next.alpha *= g->alpha;
            next.receives = next.receives && g->interactable && g->blocksRaycasts;
        }
        UiNode node;
        node.object = &obj;
        node.rectTransform = rt;
        node.placement = placement;
        node.clip = in.clip;
        node.alpha = next.alpha;
        node.receivesPointers = next.receives;
        for (Graphic* g : obj.GetComponents<Graphic>()) {
            if (g->isActiveAndEnabled()) node.graphics.push_back(g);
        }
        out_.push_back(std::move(node));

        if (HasLive<RectMask2D>(obj)) next.clip = in.clip.Intersect(placement.frame.ScreenBounds(placement.rect));
        // By index: a layout or a handler may add children while the UI is being walked.
        const auto& children = obj.transform().children();
        for (size_t i = 0; i < children.size(); ++i) Visit(children[i]->gameObject(), next, nullptr);
    }

    Vector2 screen_;
    std::vector<UiNode>& out_;
};

}  // namespace

std::vector<Canvas*> UiTree::RootCanvases(Scene& scene) {
    std::vector<Canvas*> roots;
    for (Canvas* c : scene.FindObjectsOfType<Canvas>()) {
        if (c->isActiveAndEnabled() && c->isRootCanvas()) roots.push_back(c);
    }
    std::stable_sort(roots.begin(), roots.end(), [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    return roots;
}

std::vector<UiNode> UiTree::Collect(Scene& scene, const Vector2& screenSize) {
    std::vector<UiNode> nodes;
    Walker walker(screenSize, nodes);
    for (Canvas* c : RootCanvases(scene)) walker.Root(*c);
    return nodes;
}

UiHit UiTree::Raycast(const std::vector<UiNode>& nodes, const Vector2& point) {
    for (auto it = nodes.rbegin(); it != nodes.rend(); ++it) {
        const UiNode& n = *it;
        if (!n.receivesPointers || n.graphics.empty() || !n.clip.Contains(point)) continue;
        const Vector2 local = n.placement.frame.ToLocal(point);
        for (auto g = n.graphics.rbegin(); g != n.graphics.rend(); ++g) {
            if ((*g)->raycastTarget && (*g)->HitTest(local, n.placement.rect)) return UiHit{n.object, *g};
        }
    }
    return {};
}

void UiTree::Paint(const std::vector<UiNode>& nodes, ImDrawList& drawList, const Vector2& screenSize) {
    UiPainter painter(drawList, screenSize);
    for (const UiNode& n : nodes) {
        if (n.graphics.empty() || n.alpha <= 0.0f) continue;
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
