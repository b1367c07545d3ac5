/*
 * Turns a pulse into motor strengths and a duration and sends it to every open controller with
 * rumble. Controllers are looked up again on each call, so nothing is cached and one opened later
 * is included. Play falls back to a log line when no controller took the pulse.
 */
#include "platform/device/Haptics.h"

#include <SDL.h>

#include <cstdint>
#include <string>

#include "platform/core/Log.h"
#include "platform/device/Screen.h"

namespace hf {
namespace {

struct Rumble {
    uint16_t low;   // strength of the low-frequency motor, 0..65535
    uint16_t high;  // strength of the high-frequency motor
    uint32_t milliseconds;
};

Rumble PatternOf(HapticPulse pulse) {
    switch (pulse) {
        case HapticPulse::Vibrate: return {0xC000, 0xC000, 400};
        case HapticPulse::Pop: return {0x2000, 0x8000, 40};
        case HapticPulse::Peek: return {0x0000, 0x5000, 20};
        case HapticPulse::Nope: return {0xA000, 0x3000, 120};
    }
    // Reached only by a value outside the enum, which gives no strength and no duration.
    return {0, 0, 0};
}

// Calls `each` for every open controller that has rumble; returns how many there were.
template <class F>
int ForEachRumbleController(F&& each) {
    // Without the controller subsystem there is nothing to list, so callers may come here before
    // SDL is started.
    if ((SDL_WasInit(SDL_INIT_GAMECONTROLLER) & SDL_INIT_GAMECONTROLLER) == 0) return 0;
    int count = 0;
    for (int i = 0; i < SDL_NumJoysticks(); ++i) {
        // Finds only controllers that are already open and gives null for the rest; none is opened
        // or closed here.
        SDL_GameController* pad = SDL_GameControllerFromInstanceID(SDL_JoystickGetDeviceInstanceID(i));
        if (pad && SDL_GameControllerHasRumble(pad)) {
            each(pad);
            ++count;
        }
    }
    return count;
}

}  // namespace

const char* Haptics::Name(HapticPulse pulse) {
    switch (pulse) {
        case HapticPulse::Vibrate: return "vibrate";
        case HapticPulse::Pop: return "pop";
        case HapticPulse::Peek: return "peek";
        case HapticPulse::Nope: return "nope";
    }
    return "?";
}

int Haptics::RumbleDeviceCount() { return ForEachRumbleController([](SDL_GameController*) {}); }

void Haptics::Initialize() {
    // Makes later calls do nothing. Only the report depends on it: Play works without Initialize.
    static bool reported = false;
    if (reported) return;
    reported = true;
    const int devices = Application::isHeadless() ? 0 : RumbleDeviceCount();
    if (devices > 0) {
        Log::Info("Haptics: rumble on " + std::to_string(devices) + " game controller(s)");
    } else {
        Log::Info("Haptics: no rumble device, pulses go to the log");
    }
}

void Haptics::Play(HapticPulse pulse) {
    int played = 0;
    if (!Application::isHeadless()) {
        const Rumble r = PatternOf(pulse);
        ForEachRumbleController([&](SDL_GameController* pad) {
            // SDL returns 0 on success, so a controller that refuses the request is not counted,
            // and if all refuse, the pulse is logged.
            if (SDL_GameControllerRumble(pad, r.low, r.high, r.milliseconds) == 0) ++played;
        });
    }
    if (played == 0) Log::Info(std::string("Haptics: ") + Name(pulse));
}

}  // namespace hf
