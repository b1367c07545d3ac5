#pragma once
// What a Graphic draws with: shapes, textures and text in the local units of the element
// being painted (reference pixels relative to its pivot, y up). The painter maps them
// through the element's frame (rotation, scale), multiplies every colour's alpha by the
// element's CanvasGroup alpha, clips to the element's clip rectangle and writes into an
// ImGui draw list (screen y down), so game graphics never touch ImGui themselves.
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "platform/core/Color.h"
#include "platform/ui/Rect.h"
#include "platform/ui/UiFrame.h"

struct ImDrawList;

namespace hf {

class UiPainter {
public:
    UiPainter(ImDrawList& drawList, const Vector2& screenSize);

    // Starts an element: its frame, its clip rectangle (screen pixels) and its alpha.
    void Begin(const UiFrame& frame, const Rect& screenClip, float alpha);
    void End();

    const UiFrame& frame() const { return frame_; }
    float alpha() const { return alpha_; }
    // Screen pixels per local unit along y (text sizes follow it).
    float pixelScale() const;

    // A convex polygon, either winding.
    void FillConvex(std::span<const Vector2> points, const Color& color);
    void FillRect(const Rect& r, const Color& color, float cornerRadius = 0.0f);
    void FillEllipse(const Rect& bounds, const Color& color);
    void Line(const Vector2& a, const Vector2& b, float thickness, const Color& color);
    // A texture of the renderer (`textureId` as the renderer handed it out) over `r`;
    // `uv` is the part of the texture shown (0..1, y up).
    void Texture(uint64_t textureId, const Rect& r, const Rect& uv, const Color& color);
    // One line of text whose top-left corner is at `topLeft`, `fontSize` in local units.
    void Text(std::string_view text, const Vector2& topLeft, float fontSize, bool bold, const Color& color);

    // While a mask is set, filled shapes are cut to the union of these convex regions
    // (local units, non-overlapping); textures and text are not cut.
    void SetFillMask(std::vector<std::vector<Vector2>> regions);
    void ClearFillMask();

    ImDrawList& drawList() { return list_; }

private:
    void EmitConvex(std::span<const Vector2> localPoints, uint32_t color);
    Vector2 ToImGui(const Vector2& local) const;
    uint32_t Pack(const Color& c) const;

    ImDrawList& list_;
    Vector2 screen_;
    UiFrame frame_;
    float alpha_ = 1.0f;
    bool open_ = false;
    bool masked_ = false;
    std::vector<std::vector<Vector2>> mask_;
};

}  // namespace hf
