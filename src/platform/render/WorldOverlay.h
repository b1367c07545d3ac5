#pragma once
// Paints every WorldLabel and WorldBar of a scene as its main camera sees them, into the
// shared UI draw list under the UI canvases (a UiContext painter with a negative order). The
// renderer installs it; headless code may install it too, it needs no GPU.
#include <string>
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/Color.h"

struct ImDrawList;

namespace hf {

class Scene;

struct WorldOverlayItem {
    enum class Kind { Label, Bar };
    Kind kind = Kind::Label;
    float distance = 0.0f;   // along the camera's forward axis
    Vector2 center{0.0f};    // screen pixels, y up
    Vector2 size{0.0f};      // pixels: a label's (text width, text height), a bar's full rectangle
    float fill = 1.0f;       // bars: the coloured part, 0..1
    Color color;
    Color backgroundColor;   // bars
    std::string text;        // labels
    bool bold = false;
    bool outline = false;
};

class WorldOverlay {
public:
    static constexpr int kPainterOrder = -100;

    // Registers the painter once; further calls do nothing until Uninstall.
    static void Install();
    static void Uninstall();
    static bool installed();

    // What would be painted for the scene's main camera on a screen of `screenSize`: visible
    // labels and bars, farthest first so nearer ones cover them.
    static std::vector<WorldOverlayItem> Collect(Scene& scene, const Vector2& screenSize);
    static void Paint(Scene& scene, ImDrawList& drawList, const Vector2& screenSize);
};

}  // namespace hf
