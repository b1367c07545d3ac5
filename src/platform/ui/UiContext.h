#pragma once
// The one Dear ImGui context of the process: fonts for measuring and drawing text, and the
// painters that fill its draw lists each rendered frame (UI canvases, world-space labels).
//
// It works without a GPU: headless runs and tests build the font atlas in memory and can lay
// out and draw into draw lists; only the window's renderer uploads and submits them.
// Main thread only.
#include <functional>
#include <string>
#include <vector>

#include "platform/core/Math.h"

struct ImFont;
struct ImDrawList;
struct ImDrawData;

namespace hf {

class Scene;

class UiContext {
public:
    // Pixel size the fonts are baked at; text of other sizes is scaled from it.
    static constexpr float kBakedFontSize = 32.0f;

    // Creates the context and loads DejaVu Sans regular and bold (once). A missing font file
    // falls back to ImGui's built-in font with a warning line.
    static void Ensure();
    static void Shutdown();
    static bool ready();

    static ImFont* Font(bool bold = false);
    // Size in pixels of `text` in one line (no wrapping) at `pixelSize`.
    static Vector2 MeasureText(const std::string& text, float pixelSize, bool bold = false);

    // A painter draws one layer of the overlay. Lower `order` draws first (under).
    using Painter = std::function<void(Scene& scene, ImDrawList& drawList, const Vector2& screenSize)>;
    // Returns an id for RemovePainter.
    static int AddPainter(int order, Painter painter);
    static void RemovePainter(int id);

    // One overlay frame: NewFrame for a screen of `screenSize` pixels, every painter into the
    // foreground draw list, then Render. The returned data stays valid until the next call.
    static ImDrawData* BuildFrame(Scene& scene, const Vector2& screenSize, float dt);

private:
    struct Entry {
        int id;
        int order;
        Painter painter;
    };
    static std::vector<Entry>& Painters();
};

}  // namespace hf
