#pragma once
// Paints every WorldLabel and WorldBar of a scene as its main camera sees them, into the
// shared UI draw list under the UI canvases (a UiContext painter with a negative order). The
// renderer installs it; headless code may install it too, it needs no GPU.
#include <string>
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/Color.h"
#include "platform/ui/Rect.h"

struct ImDrawList;

namespace hf {

class Scene;

struct WorldOverlayItem {
    enum class Kind { Label, Bar, Tag };
    Kind kind = Kind::Label;
    float distance = 0.0f;   // along the camera's forward axis
    Vector2 center{0.0f};    // screen pixels, y up
    Vector2 size{0.0f};      // pixels: a label's (text width, text height), a bar's or tag's full rectangle
    float fill = 1.0f;       // bars: the coloured part, 0..1
    Color color;
    Color backgroundColor;   // bars
    std::string text;        // labels; a tag's name
    std::string value;       // tags: the number inside the bar
    Color barColor;          // tags: the bar's fill
    float textSize = 0.0f;   // tags: the name's pixel height
    float alpha = 1.0f;      // tags: fades with the distance and behind walls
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
    // labels, bars and tags (thinned and kept off blockers, see WorldTag; faded out behind
    // walls, see WorldOcclusion), farthest first so nearer ones cover them.
    static std::vector<WorldOverlayItem> Collect(Scene& scene, const Vector2& screenSize);
    static void Paint(Scene& scene, ImDrawList& drawList, const Vector2& screenSize);
    // The screen rectangle a tag's item covers (pixels, y up).
    static Rect Area(const WorldOverlayItem& item);
};

}  // namespace hf
