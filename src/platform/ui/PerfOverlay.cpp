/*
 * Draws a panel of frame times and profiler costs in the top right corner of the screen, toggled
 * by F3. BeginFrame handles the key and passes the frame time to AddFrame, which calls
 * RefreshScopes once enough time has built up. The painter that SetVisible registers calls Paint,
 * which lays out the strings from Lines. The painter id doubles as the visible flag, so showing
 * and hiding must go through SetVisible.
 */
#include "platform/ui/PerfOverlay.h"

#include <imgui.h>

#include <algorithm>
#include <cstdio>
#include <limits>

#include "platform/core/Profiler.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/ui/UiContext.h"

namespace hf {
namespace {

constexpr double kRefreshSeconds = 1.0;
constexpr float kMinFontPixels = 16.0f;
constexpr float kFontPerScreenHeight = 1.0f / 36.0f;  // 20 px at 720 lines

// Text past 95 characters is cut, so Lines appends scope names outside this call. A format with
// one number ignores `b`.
std::string Format(const char* format, double a, double b = 0.0) {
    char text[96];
    std::snprintf(text, sizeof text, format, a, b);
    return text;
}

// A scope that is not in the list yields 0, so one first seen since the last refresh counts with
// its whole total.
double TotalOf(const std::vector<std::pair<std::string, double>>& totals, const std::string& name) {
    for (const auto& t : totals) {
        if (t.first == name) return t.second;
    }
    return 0.0;
}

}  // namespace

PerfOverlay::~PerfOverlay() { SetVisible(false); }

void PerfOverlay::BeginFrame() {
    if (Input::GetKeyDown(KeyCode::F3)) SetVisible(!visible());
    if (visible()) AddFrame(Time::unscaledDeltaTime());
}

void PerfOverlay::SetVisible(bool on) {
    // Showing twice must do nothing: a second pass would save the overlay's own "on" as the
    // profiler's earlier state, and hiding would then leave it running.
    if (on == visible()) return;
    if (!on) {
        UiContext::RemovePainter(painter_);
        painter_ = 0;
        Profiler::SetEnabled(profilerWasOn_);
        return;
    }
    times_.Clear();
    scopes_.clear();
    profilerWasOn_ = Profiler::enabled();
    Profiler::SetEnabled(true);
    sinceRefresh_ = 0.0;
    framesAtRefresh_ = Profiler::frames();
    totalsAtRefresh_.clear();
    // Baseline for the first refresh, so time recorded before the overlay was shown is left out.
    for (const auto& s : Profiler::Top(std::numeric_limits<size_t>::max())) totalsAtRefresh_.emplace_back(s.name, s.totalMs);
    painter_ = UiContext::AddPainter(kPainterOrder, [this](Scene&, ImDrawList& list, const Vector2& screen) {
        Paint(list, screen);
    });
}

void PerfOverlay::AddFrame(double seconds) {
    if (!visible()) return;
    times_.Add(seconds);
    sinceRefresh_ += seconds;
    // RefreshScopes sets the sum back to zero, so a single 2.5 s frame causes one refresh, not
    // two.
    if (sinceRefresh_ >= kRefreshSeconds) RefreshScopes();
}

// Scope figures are the growth of each scope's total since the previous refresh, per frame,
// so they tell what the last second cost rather than the whole run.
void PerfOverlay::RefreshScopes() {
    const long long frames = Profiler::frames() - framesAtRefresh_;
    const auto now = Profiler::Top(std::numeric_limits<size_t>::max());
    scopes_.clear();
    if (frames > 0) {
        for (const auto& s : now) {
            // A total going from 120 to 180 ms over 60 frames shows as 1 ms a frame. A total that
            // shrank counts as no growth.
            const double grown = std::max(0.0, s.totalMs - TotalOf(totalsAtRefresh_, s.name));
            if (grown > 0.0) scopes_.emplace_back(s.name, grown / static_cast<double>(frames));
        }
    }
    std::stable_sort(scopes_.begin(), scopes_.end(), [](const auto& a, const auto& b) { return a.second > b.second; });
    if (scopes_.size() > kScopeLines) scopes_.resize(kScopeLines);
    totalsAtRefresh_.clear();
    // Taken from the full list, not the shortened `scopes_`, so a scope outside the top lines
    // still has a baseline next time.
    for (const auto& s : now) totalsAtRefresh_.emplace_back(s.name, s.totalMs);
    framesAtRefresh_ = Profiler::frames();
    sinceRefresh_ = 0.0;
}

std::vector<std::string> PerfOverlay::Lines() const {
    std::vector<std::string> lines;
    lines.push_back(Format("%.1f fps", times_.framesPerSecond()));
    lines.push_back(Format("frame %.2f ms mean, %.2f ms worst", times_.meanMs(), times_.worstMs()));
    lines.emplace_back(scopes_.empty() ? "scopes: measuring..." : "scopes, ms a frame:");
    for (const auto& [name, ms] : scopes_) lines.push_back(Format("  %7.3f  ", ms) + name);
    return lines;
}

void PerfOverlay::Paint(ImDrawList& list, const Vector2& screen) const {
    // 1080 lines give 30 px; 360 would give 10, which is raised to 16.
    const float size = std::max(kMinFontPixels, screen.y * kFontPerScreenHeight);
    const float pad = size * 0.5f;
    const std::vector<std::string> lines = Lines();
    float width = 0.0f;
    for (const auto& line : lines) width = std::max(width, UiContext::MeasureText(line, size).x);
    const float lineHeight = size * 1.2f;
    // The top right corner, below nothing: the top left holds the player's card.
    const ImVec2 origin(std::max(pad, screen.x - width - 3.0f * pad), pad);
    // Ends one `pad` short of the right screen edge. Text too wide for the screen keeps its left
    // edge at `pad` and runs off to the right.
    const ImVec2 end(origin.x + width + 2.0f * pad, origin.y + lineHeight * static_cast<float>(lines.size()) + pad);
    list.AddRectFilled(origin, end, IM_COL32(10, 12, 18, 200), size * 0.3f);
    ImFont* font = UiContext::Font(false);
    for (size_t i = 0; i < lines.size(); ++i) {
        const ImVec2 at(origin.x + pad, origin.y + pad * 0.5f + lineHeight * static_cast<float>(i));
        const ImU32 colour = i < 2 ? IM_COL32(140, 255, 150, 255) : IM_COL32(235, 235, 235, 255);
        list.AddText(font, size, at, colour, lines[i].c_str());
    }
}

}  // namespace hf
