#pragma once
// Places every control and panel of the match HUD for the screen's shape, the HUD scale and the
// display's density, so that none covers another, none runs into the screen's safe-area
// margins and none comes within a fifth of the screen's height of the crosshair.
//
// Touch play, for thumbs on a phone held in landscape (or a tablet): the stick in the lower
// left; FIRE in the lower right with two arcs round it, AIM, jump and crouch on the inner one and
// the bag, the ultimate and the gun change on the outer one. Every button is at least
// kMinButtonPoints across, however small the HUD scale makes it. Desktop play keeps the
// ultimate and the bag in the lower right corner and has no stick or buttons. The pause button
// of touch play takes the top right corner.
// The panels: the player's card at the top left with the kill feed and the combo under it; the
// mode's score panel at the top, centred when it fits, with the clock and the mode's second
// line under it; the health bar at the bottom between the stick and the buttons (the killed-by
// banner takes its place while the hero is dead and the bar is hidden); the kill-streak and
// first-kill banners wherever there is room clear of the crosshair.
//
// Each builder registers its widgets here; the layout moves and scales them (anchored to the
// canvas's lower left corner, centred on their pivot) whenever the canvas's size, its scale or
// the density changes. Lives on the HUD canvas's object. Main thread only.
#include <array>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/ui/Rect.h"

namespace hf {

class Canvas;
class RectTransform;

class HudLayout : public Component {
public:
    enum class Slot {
        Stick, Fire, Aim, Jump, Crouch, GunChange, Ulti, Bag, Pause,
        PlayerCard, TopPanel, Clock, UnderClock, KillFeed, Combo, Health, KilledBy, Announce,
        Count
    };
    static constexpr int kSlots = static_cast<int>(Slot::Count);
    static constexpr float kMinButtonPoints = 56.0f;
    // Safe-area margins in points: a phone wider than 1.9:1 has a notch on one side and a home
    // bar at the bottom; any other screen keeps a small border.
    static constexpr float kNotchPoints = 44.0f;
    static constexpr float kHomeBarPoints = 21.0f;
    static constexpr float kBorderPoints = 16.0f;
    static constexpr float kNotchedAspect = 1.9f;
    static constexpr float kCrosshairClearance = 0.2f;  // of the screen's height
    static constexpr float kGap = 16.0f;                // canvas units between neighbours

    // Where a slot's widgets go: centre and uniform scale, in canvas units from the lower left.
    struct Box {
        bool placed = false;
        Vector2 centre{0.0f};
        Vector2 size{0.0f};  // as built
        float scale = 1.0f;
        Rect rect() const;
    };
    struct Margins {
        float left = 0.0f, right = 0.0f, bottom = 0.0f, top = 0.0f;
    };
    struct Shape {
        Vector2 canvas{1920.0f, 1080.0f};  // canvas size, units
        float unitsPerPoint = 1.0f;
        bool touch = false;
        std::array<Vector2, kSlots> sizes{};  // built size of each slot; zero: not in this HUD
    };
    struct Result {
        std::array<Box, kSlots> boxes{};
        Margins margins;
    };

    static Margins SafeMargins(const Vector2& canvas, float unitsPerPoint);
    static Result Compute(const Shape& in);
    // The smallest button diameter in canvas units.
    static float MinButton(float unitsPerPoint) { return kMinButtonPoints * unitsPerPoint + 0.5f; }

    // The layout of the canvas it sits on (added when the canvas has none).
    static HudLayout& On(Canvas& canvas);

    // Several widgets may share a slot when only one of them shows at a time (the modes' panels;
    // those of the mode panel and of the line under the clock count only while shown).
    void Register(Slot slot, RectTransform& widget);
    const std::vector<RectTransform*>& widgets(Slot slot) const { return widgets_[static_cast<int>(slot)]; }
    const Result& result() const { return result_; }

    void Start() override { Apply(); }
    void Update() override;
    // Lays the widgets out for the current screen now.
    void Apply();

private:
    Shape CurrentShape() const;

    std::array<std::vector<RectTransform*>, kSlots> widgets_{};
    std::array<Vector2, kSlots> sizes_{};
    Result result_;
    Vector3 appliedFor_{-1.0f};  // canvas width, height, units per point
    bool appliedTouch_ = false;
    std::array<Vector2, kSlots> appliedSizes_{};
};

}  // namespace hf
