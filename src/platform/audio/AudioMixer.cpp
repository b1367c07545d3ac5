/*
 * Keeps a tree of volume groups in a flat list and works out the gain a sound gets from its group
 * and that group's ancestors. Names are looked up by linear search, while parent links and exposed
 * parameters refer to groups by index. Groups are only appended until Reset clears both lists
 * together, which keeps those indices valid. Parameters hold no value of their own: they read and
 * write the fader of their group.
 */
#include "platform/audio/AudioMixer.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/AudioMath.h"
#include "platform/core/Log.h"

namespace hf {

AudioMixer::AudioMixer() { Reset(); }

AudioMixer& AudioMixer::main() {
    static AudioMixer mixer;
    return mixer;
}

void AudioMixer::Reset() {
    groups_.clear();
    parameters_.clear();
    // Pushed directly because AddGroup demands an existing parent. As entry 0 with parent -1, it
    // is the root where every upward walk ends.
    groups_.push_back({"Master", -1, 0.0f, false, 0.0f});
    AddGroup("SFX", "Master");
    AddGroup("UI", "Master");
    AddGroup("Music", "Master");
    AddGroup("Voice", "Master");
    // These need SFX to exist already, so they come after it; each gets parent index 1.
    for (const char* name : {"Weapons", "Impact", "Pickup", "Footsteps", "Ambience"}) AddGroup(name, "SFX");
    ExposeParameter("volume", "Master", MixerParameterScale::Level);
    ExposeParameter("music", "Music", MixerParameterScale::Level);
    ExposeParameter("effects", "SFX", MixerParameterScale::Level);
}

bool AudioMixer::AddGroup(const std::string& name, std::string_view parent) {
    const int parentIndex = FindGroup(parent);
    // FindGroup gives -1 for an unknown parent, so this call can never create a second root.
    if (name.empty() || HasGroup(name) || parentIndex < 0) {
        Log::Warning("Audio: mixer group '" + name + "' not added (taken name or unknown parent)");
        return false;
    }
    // A parent always comes before its children, so gains are found by walking up.
    groups_.push_back({name, parentIndex, 0.0f, false, 0.0f});
    return true;
}

int AudioMixer::FindGroup(std::string_view name) const {
    for (size_t i = 0; i < groups_.size(); ++i) {
        if (groups_[i].name == name) return static_cast<int>(i);
    }
    return -1;
}

const std::string& AudioMixer::groupName(int index) const {
    // The static empty string lets a bad index still return a valid reference. A reference to a
    // real name lasts only until the group list changes.
    static const std::string none;
    return index >= 0 && index < groupCount() ? groups_[index].name : none;
}

int AudioMixer::groupParent(int index) const {
    return index >= 0 && index < groupCount() ? groups_[index].parent : -1;
}

bool AudioMixer::SetGroupVolume(std::string_view group, float decibels) {
    const int index = FindGroup(group);
    // NaN has to be refused here, since std::clamp would let it through and it would then spread
    // into the gain of every group below.
    if (index < 0 || !std::isfinite(decibels)) {
        Log::Warning("Audio: mixer group volume not set for '" + std::string(group) + "'");
        return false;
    }
    groups_[index].decibels = std::clamp(decibels, AudioMath::kSilenceDb, AudioMath::kMaxDb);
    return true;
}

float AudioMixer::GetGroupVolume(std::string_view group) const {
    const int index = FindGroup(group);
    return index < 0 ? 0.0f : groups_[index].decibels;
}

bool AudioMixer::SetGroupMute(std::string_view group, bool muted) {
    const int index = FindGroup(group);
    if (index < 0) {
        Log::Warning("Audio: no mixer group '" + std::string(group) + "' to mute");
        return false;
    }
    groups_[index].muted = muted;
    return true;
}

bool AudioMixer::IsGroupMuted(std::string_view group) const {
    const int index = FindGroup(group);
    return index >= 0 && groups_[index].muted;
}

bool AudioMixer::SetDuck(std::string_view group, float decibels) {
    const int index = FindGroup(group);
    if (index < 0 || !std::isfinite(decibels)) {
        Log::Warning("Audio: mixer duck not set for '" + std::string(group) + "'");
        return false;
    }
    // The upper limit of 0 means a duck can only cut. It is stored apart from the fader, so
    // GetGroupVolume and GetFloat do not show it.
    groups_[index].duck = std::clamp(decibels, AudioMath::kSilenceDb, 0.0f);
    return true;
}

float AudioMixer::GetDuck(std::string_view group) const {
    const int index = FindGroup(group);
    return index < 0 ? 0.0f : groups_[index].duck;
}

float AudioMixer::GroupGain(int index) const {
    if (index < 0 || index >= groupCount()) return 0.0f;
    float gain = 1.0f;
    // A parent's index is lower than its child's, so the walk must end. For example, Weapons at -6
    // dB under SFX at -6 dB and Master at 0 dB gives about 0.5 * 0.5 * 1 = 0.25.
    for (int i = index; i >= 0; i = groups_[i].parent) {
        if (groups_[i].muted) return 0.0f;
        // Fader and duck add up in decibels before conversion, so a fader at -50 with a duck of
        // -40 makes -90, which is below the silence limit and gives 0.
        gain *= AudioMath::DbToGain(groups_[i].decibels + groups_[i].duck);
    }
    return gain;
}

bool AudioMixer::ExposeParameter(const std::string& name, std::string_view group, MixerParameterScale scale) {
    const int index = FindGroup(group);
    // Only the parameter name must be unique. Several parameters may drive one group, and then the
    // last one set wins.
    if (name.empty() || FindParameter(name) || index < 0) {
        Log::Warning("Audio: mixer parameter '" + name + "' not exposed (taken name or unknown group)");
        return false;
    }
    parameters_.push_back({name, index, scale});
    return true;
}

// The pointer goes into the parameter list, so it must not be kept across ExposeParameter or
// Reset.
const AudioMixer::Parameter* AudioMixer::FindParameter(std::string_view name) const {
    for (const auto& p : parameters_) {
        if (p.name == name) return &p;
    }
    return nullptr;
}

bool AudioMixer::SetFloat(std::string_view name, float value) {
    const Parameter* p = FindParameter(name);
    if (!p) {
        Log::Warning("Audio: mixer has no exposed parameter '" + std::string(name) + "'");
        return false;
    }
    if (!std::isfinite(value)) {
        Log::Warning("Audio: mixer parameter '" + std::string(name) + "' refused a value that is not a number");
        return false;
    }
    // On the Level scale, 2 becomes 40 * log10(0.2), about -28 dB; on the Decibels scale the value
    // passes straight to the clamp.
    const float db = p->scale == MixerParameterScale::Level ? AudioMath::LevelToDb(value) : value;
    groups_[p->group].decibels = std::clamp(db, AudioMath::kSilenceDb, AudioMath::kMaxDb);
    return true;
}

bool AudioMixer::GetFloat(std::string_view name, float& value) const {
    const Parameter* p = FindParameter(name);
    // An unknown name leaves `value` untouched and logs nothing, so the caller must check the
    // result.
    if (!p) return false;
    const float db = groups_[p->group].decibels;
    value = p->scale == MixerParameterScale::Level ? AudioMath::DbToLevel(db) : db;
    return true;
}

bool AudioMixer::ClearFloat(std::string_view name) {
    const Parameter* p = FindParameter(name);
    if (!p) return false;
    // 0 dB is unity on either scale, which a Level parameter reads back as 10. Mute and duck stay
    // as they were.
    groups_[p->group].decibels = 0.0f;
    return true;
}

std::vector<std::string> AudioMixer::exposedParameters() const {
    std::vector<std::string> out;
    for (const auto& p : parameters_) out.push_back(p.name);
    return out;
}

}  // namespace hf
