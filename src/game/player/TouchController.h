#pragma once
// The touch look pad: a finger dragged over it turns the view. Put it on a UI object with a
// raycast-target graphic (the right half of the screen); on-screen buttons forward their own
// finger to it too (TouchButton), so dragging on a held button also turns the view.
//
// `look` is the tracked finger's movement since the previous frame in screen pixels times
// (smoothX, smoothY): (yaw input, pitch input), read by the movement controller every frame.
// A finger held still gives (0, 0). Pointer events run before Update, so the frame of a press
// reads zero and the movement is measured from the next frame on. The measurement runs once
// per frame, in Update or in Sample, whichever comes first: the movement controller samples
// before it reads, so the view never lags a frame behind the finger.
//
// One finger is tracked at a time: the last one that started a move or dragged. A drag by
// another finger takes over from that finger's own previous position (no jump), so the look
// finger keeps turning the view while another holds a button. The end of drag and the pointer up
// of another finger do not stop it. Main thread only.
#include <memory>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/ui/EventInterfaces.h"

namespace hf {

class PointerEventData;

class TouchController : public Component,
                        public IPointerDownHandler,
                        public IDragHandler,
                        public IEndDragHandler,
                        public IPointerUpHandler {
public:
    bool moving = false;
    // Ease `look` toward the measured movement at `smoothSpeed` instead of using it directly.
    bool smoothMove = false;
    Vector2 startPos{0.0f};  // the tracked pointer's position at the previous frame, pixels
    Vector2 look{0.0f};
    // Gains from pixels to look input; LoadSettings derives them from the stored sensitivity.
    float smoothX = 0.1f;
    float smoothY = -0.1f;
    float drag = 0.0f;          // drag frames processed
    float smoothSpeed = 10.0f;  // per second
    std::shared_ptr<PointerEventData> data_;
    bool loadSettings = true;
    int sensitivity_index = 0;
    // Gain = baseSens + indexSens x stored sensitivity; yaw gets x_multiplier times that.
    float baseSens = 0.05f;
    float indexSens = 0.02f;
    float x_multiplier = 1.5f;

    void Start() override;
    void Update() override { Sample(); }
    // Brings `look` up to date for this frame (does nothing the second time in a frame).
    void Sample();

    // Reads "sensitivity"; smoothX = gain x x_multiplier, smoothY = -gain (dragging up looks up).
    void LoadSettings();
    // Tracks `data` from its current position; look = (0, 0).
    void StartMove(PointerEventData& data);
    // Tracks the dragged pointer; a switch from another one starts from its previous position.
    void Drag(PointerEventData& data);
    // The value being written becomes (0, 0) and tracking stops.
    void EndDrag();
    void PointerUp();
    // The same, but only when `data` is the pointer being tracked.
    void EndDrag(const PointerEventData& data);
    void PointerUp(const PointerEventData& data);

    void OnPointerDown(PointerEventData& data) override { StartMove(data); }
    void OnDrag(PointerEventData& data) override { Drag(data); }
    void OnEndDrag(PointerEventData& data) override { EndDrag(data); }
    void OnPointerUp(PointerEventData& data) override { PointerUp(data); }

    const Vector2& look_target() const { return look_target_; }

private:
    void Stop();
    bool Tracks(const PointerEventData& data) const;

    Vector2 look_target_{0.0f};
    long long sampledFrame_ = -1;
};

}  // namespace hf
