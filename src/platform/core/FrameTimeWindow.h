#pragma once
// Frame times of the last second: the newest frames whose times add up to at most one second
// (always at least the newest frame). Feeds the frames-per-second overlay; a fixed series in
// gives fixed figures out, so tests can check them.
#include <cstddef>
#include <deque>

namespace hf {

class FrameTimeWindow {
public:
    // `seconds`: how much recent time the figures cover.
    explicit FrameTimeWindow(double seconds = 1.0) : span_(seconds) {}

    // One frame of `seconds`; negative times count as 0.
    void Add(double seconds);
    void Clear();

    size_t frames() const { return times_.size(); }
    // Frames in the window over the time they took; 0 with no frames or no time.
    double framesPerSecond() const;
    double meanMs() const;
    double worstMs() const;

private:
    std::deque<double> times_;
    double sum_ = 0.0;
    double span_;
};

}  // namespace hf
