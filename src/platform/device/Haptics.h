#pragma once
// Device haptics: a standard vibration and three short pulses. Where a game controller with
// rumble is open (the window opens controllers), every such controller rumbles; otherwise, and
// always in headless runs, the pulse becomes one info line "Haptics: <name>" in the log.
// Never initialises SDL itself. Main thread only.
namespace hf {

enum class HapticPulse { Vibrate, Pop, Peek, Nope };

class Haptics {
public:
    // Looks for rumble devices and logs once where the pulses will go.
    static void Initialize();

    static void Vibrate() { Play(HapticPulse::Vibrate); }  // the standard, long vibration
    static void Pop() { Play(HapticPulse::Pop); }          // a short, light tap
    static void Peek() { Play(HapticPulse::Peek); }        // a shorter, lighter tick
    static void Nope() { Play(HapticPulse::Nope); }        // a firm, rough buzz for a refusal
    static void Play(HapticPulse pulse);

    static const char* Name(HapticPulse pulse);
    // Game controllers open right now that accept rumble (0 when SDL is not running).
    static int RumbleDeviceCount();
};

}  // namespace hf
