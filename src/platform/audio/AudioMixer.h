#pragma once
// The mixer: a tree of named groups, each with a fader in decibels and a mute switch, and
// exposed parameters that drive group faders by name.
//
// Default layout (Reset restores it):
//   Master
//     SFX        game sounds; its children: Weapons, Impact, Pickup, Footsteps, Ambience
//     UI         menu and HUD sounds (the interface bus)
//     Music
//     Voice      the announcer; while it speaks the music is ducked (see SetDuck)
// Every fader starts at 0 dB (unity). A sound routed to a group is scaled by that group's fader
// and by every parent's, so Master scales everything.
//
// Exposed parameter "volume" drives the Master fader on the player-facing level scale 0..10
// (see AudioMath::LevelToDb): 10 is unity, the first-launch setting 7 is about -6 dB, 0.1 and
// below is silence. Levels outside 0..10 are clamped. "music" and "effects" drive the Music and
// SFX faders on the same scale. Parameters exposed on the decibel scale take the fader setting
// itself.
//
// The audio service mixes through AudioMixer::main() and resets it when it is created.
// Main thread only.
#include <string>
#include <string_view>
#include <vector>

namespace hf {

enum class MixerParameterScale {
    Level,     // 0..10, quadratic taper
    Decibels,  // the fader setting itself, -80..+20
};

class AudioMixer {
public:
    AudioMixer();

    // The mixer the game and the audio service share.
    static AudioMixer& main();
    // Back to the default layout, faders, mutes and parameters.
    void Reset();

    // Adds a group under `parent`. Refused, with a warning, when the name is taken or the
    // parent does not exist.
    bool AddGroup(const std::string& name, std::string_view parent);
    // Index of a group, or -1.
    int FindGroup(std::string_view name) const;
    bool HasGroup(std::string_view name) const { return FindGroup(name) >= 0; }
    int groupCount() const { return static_cast<int>(groups_.size()); }
    const std::string& groupName(int index) const;
    // Index of the parent of a group; -1 for Master.
    int groupParent(int index) const;

    // Fader of one group in decibels, clamped to -80..+20. Unknown groups and non-finite values
    // are refused with a warning.
    bool SetGroupVolume(std::string_view group, float decibels);
    // 0 for an unknown group.
    float GetGroupVolume(std::string_view group) const;
    bool SetGroupMute(std::string_view group, bool muted);
    bool IsGroupMuted(std::string_view group) const;
    // A temporary cut on top of a group's fader (the announcer ducking the music), so the
    // player's own setting is never overwritten. Clamped to -80..0 dB; Reset clears it.
    bool SetDuck(std::string_view group, float decibels);
    float GetDuck(std::string_view group) const;

    // Linear gain of a group: its fader times every parent's, 0 when any of them is muted or
    // silent. 0 for an invalid index.
    float GroupGain(int index) const;
    float GroupGain(std::string_view group) const { return GroupGain(FindGroup(group)); }

    // Exposes a parameter that drives `group`'s fader. Refused when the name is taken or the
    // group does not exist.
    bool ExposeParameter(const std::string& name, std::string_view group, MixerParameterScale scale);
    // Sets an exposed parameter. Unknown names and non-finite values are refused with a
    // warning and change nothing.
    bool SetFloat(std::string_view name, float value);
    // Reads an exposed parameter from its fader (so a fader set directly reads back too).
    bool GetFloat(std::string_view name, float& value) const;
    // Puts the parameter's fader back to unity.
    bool ClearFloat(std::string_view name);
    std::vector<std::string> exposedParameters() const;

private:
    struct Group {
        std::string name;
        int parent = -1;
        float decibels = 0.0f;
        bool muted = false;
        float duck = 0.0f;
    };
    struct Parameter {
        std::string name;
        int group = 0;
        MixerParameterScale scale = MixerParameterScale::Decibels;
    };
    const Parameter* FindParameter(std::string_view name) const;

    std::vector<Group> groups_;
    std::vector<Parameter> parameters_;
};

}  // namespace hf
