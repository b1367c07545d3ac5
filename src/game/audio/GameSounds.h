#pragma once
// The game's sounds that have no place in the world: interface clicks, shop and progression
// chimes, match feedback. Each plays once, centred, on a mixer group ("UI" unless told), through
// the running audio service; with no service (a bare test) nothing happens.
//
// InstallInterfaceHook connects the widgets' interface-sound hook (UiSound) to the clips, so
// every button, toggle, tab, drop-down and slider of every screen sounds without any screen
// wiring it.
#include <string_view>

namespace hf {

class GameSounds {
public:
    static void Play(std::string_view clip, std::string_view group = "UI", float volume = 1.0f);
    static void InstallInterfaceHook();

    // Named occasions, so callers do not spell clip names.
    static void Purchase() { Play("purchase"); }
    static void Refuse() { Play("refuse"); }
    static void LevelUp() { Play("level_up"); }
    static void Reward() { Play("reward"); }
    static void QuestPaid() { Play("quest_paid"); }
    static void PlayerFound() { Play("player_found", "UI", 0.7f); }
    // The player's bullet landed: a tick, heavier for the head, or the kill sound.
    static void PlayerHit(bool head, bool killed);
};

}  // namespace hf
