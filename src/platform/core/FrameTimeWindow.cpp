#include "platform/core/FrameTimeWindow.h"

#include <algorithm>

namespace hf {
namespace {
// Sums of tenths drift below or above their exact value; a frame is not dropped for that.
constexpr double kSlack = 1e-9;
}  // namespace

void FrameTimeWindow::Add(double seconds) {
    const double t = std::max(0.0, seconds);
    times_.push_back(t);
    sum_ += t;
    while (times_.size() > 1 && sum_ > span_ + kSlack) {
        sum_ -= times_.front();
        times_.pop_front();
    }
    if (times_.size() == 1) sum_ = times_.front();  // no drift left behind
}

void FrameTimeWindow::Clear() {
    times_.clear();
    sum_ = 0.0;
}

double FrameTimeWindow::framesPerSecond() const {
    return sum_ > 0.0 ? static_cast<double>(times_.size()) / sum_ : 0.0;
}

double FrameTimeWindow::meanMs() const {
    return times_.empty() ? 0.0 : sum_ * 1000.0 / static_cast<double>(times_.size());
}

double FrameTimeWindow::worstMs() const {
    return times_.empty() ? 0.0 : *std::max_element(times_.begin(), times_.end()) * 1000.0;
}

}  // namespace hf
