#pragma once
// Frame time of the running engine. Only the engine's frame loop writes it; game code reads.
// Game rules never read the wall clock: the loop hands time in, so a headless run at a fixed
// frame time is reproducible.
namespace hf {

class Time {
public:
    // Scaled seconds of the current frame (inside FixedUpdate: the fixed step).
    static float deltaTime() { return inFixedStep_ ? static_cast<float>(fixedDeltaTime_) : deltaTime_; }
    static float unscaledDeltaTime() { return unscaledDeltaTime_; }
    // Scaled game time at the start of the current frame.
    static float time() { return static_cast<float>(time_); }
    static double timeAsDouble() { return time_; }
    static float unscaledTime() { return static_cast<float>(unscaledTime_); }
    static double unscaledTimeAsDouble() { return unscaledTime_; }
    static float fixedDeltaTime() { return static_cast<float>(fixedDeltaTime_); }
    static double fixedDeltaTimeAsDouble() { return fixedDeltaTime_; }
    static float fixedTime() { return static_cast<float>(fixedTime_); }
    // Frames begun since the engine started; the first frame is 1.
    static long long frameCount() { return frameCount_; }
    static float timeScale() { return timeScale_; }
    static bool inFixedTimeStep() { return inFixedStep_; }

    static void SetTimeScale(float scale) { timeScale_ = scale < 0.0f ? 0.0f : scale; }
    static void SetFixedDeltaTime(double step) { fixedDeltaTime_ = step > 1e-5 ? step : 1e-5; }

private:
    friend class Engine;
    friend class TimeTestAccess;
    static void Reset();

    static inline float deltaTime_ = 0.0f;
    static inline float unscaledDeltaTime_ = 0.0f;
    static inline double time_ = 0.0;
    static inline double unscaledTime_ = 0.0;
    static inline double fixedDeltaTime_ = 1.0 / 60.0;
    static inline double fixedTime_ = 0.0;
    static inline long long frameCount_ = 0;
    static inline float timeScale_ = 1.0f;
    static inline bool inFixedStep_ = false;
};

inline void Time::Reset() {
    deltaTime_ = 0.0f;
    unscaledDeltaTime_ = 0.0f;
    time_ = 0.0;
    unscaledTime_ = 0.0;
    fixedDeltaTime_ = 1.0 / 60.0;
    fixedTime_ = 0.0;
    frameCount_ = 0;
    timeScale_ = 1.0f;
    inFixedStep_ = false;
}

}  // namespace hf
