#pragma once
// The built-in profiler: named scopes timed with two clock reads each, summed over a run and
// per frame. Cheap enough to stay compiled in: a scope whose profiler is off costs one branch,
// and one that is on costs two steady-clock reads and an add; names are registered once per call
// site, so the steady state allocates nothing.
//
//   void NavigationService::Animate(...) { HF_PROFILE_SCOPE("navigation"); ... }
//
// Scopes may nest; each one counts its own time including what it calls. Engine::Step closes
// every frame (EndFrame), which gives the per-frame figures. The query API (Top) serves the
// printed report and any overlay; Report formats the top scopes as text. Main thread only.
#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

namespace hf {

class Profiler {
public:
    struct ScopeStats {
        std::string name;
        double totalMs = 0.0;     // over the run
        double perFrameMs = 0.0;  // total / frames
        double maxFrameMs = 0.0;  // the costliest frame
        long long calls = 0;
    };
    enum class Order { Total, MaxFrame };

    static void SetEnabled(bool on);
    static bool enabled() { return enabled_; }
    // Forgets every figure (the registered names stay).
    static void Reset();

    // The id of a scope name, registering it on first use.
    static int Intern(const char* name);
    static void Add(int id, int64_t nanoseconds);
    // Ends a frame: per-frame maxima are taken, the frame count grows.
    static void EndFrame();

    static long long frames();
    // The `count` scopes with the most time, costliest first; scopes never entered are left out.
    static std::vector<ScopeStats> Top(size_t count, Order order = Order::Total);
    // A small table of Top(count): name, total ms, ms per frame, worst frame ms, calls.
    static std::string Report(size_t count);

private:
    static inline bool enabled_ = false;
};

// Times its own lifetime into one scope of the profiler.
class ProfileScope {
public:
    explicit ProfileScope(int id) : id_(Profiler::enabled() ? id : -1) {
        if (id_ >= 0) start_ = std::chrono::steady_clock::now();
    }
    ~ProfileScope() {
        if (id_ >= 0) Profiler::Add(id_, (std::chrono::steady_clock::now() - start_).count());
    }
    ProfileScope(const ProfileScope&) = delete;
    ProfileScope& operator=(const ProfileScope&) = delete;

private:
    int id_;
    std::chrono::steady_clock::time_point start_{};
};

#define HF_PROFILE_CONCAT2(a, b) a##b
#define HF_PROFILE_CONCAT(a, b) HF_PROFILE_CONCAT2(a, b)
// Times the rest of the enclosing block as the scope `name` (a string literal).
#define HF_PROFILE_SCOPE(name)                                                              \
    static const int HF_PROFILE_CONCAT(hfProfileId, __LINE__) = ::hf::Profiler::Intern(name); \
    const ::hf::ProfileScope HF_PROFILE_CONCAT(hfProfileScope, __LINE__)(HF_PROFILE_CONCAT(hfProfileId, __LINE__))

}  // namespace hf
