/*
 * Builds one map from name to clip out of the ClipSynth recipes on first use and answers Get from
 * it. Has and Names consult only the list of recipe names, so they cause no synthesis.
 */
#include "platform/audio/ClipLibrary.h"

#include <algorithm>
#include <unordered_map>

#include "platform/audio/ClipSynth.h"
#include "platform/core/Log.h"

namespace hf {
namespace {

// The local static runs its lambda on the first call only; Preload calls this for that effect
// alone, so that a later Get is just a lookup.
const std::unordered_map<std::string, AudioClip>& Clips() {
    static const std::unordered_map<std::string, AudioClip> clips = [] {
        std::unordered_map<std::string, AudioClip> out;
        for (const auto& name : ClipSynth::Names()) {
            out.emplace(name, AudioClip::Create(name, ClipSynth::kSampleRate, ClipSynth::Synthesize(name)));
        }
        return out;
    }();
    return clips;
}

}  // namespace

AudioClip ClipLibrary::Get(std::string_view name) {
    const auto& clips = Clips();
    auto it = clips.find(std::string(name));
    if (it == clips.end()) {
        Log::Warning("Audio: no clip named '" + std::string(name) + "'");
        return {};
    }
    return it->second;
}

bool ClipLibrary::Has(std::string_view name) {
    const auto& names = ClipSynth::Names();
    return std::find(names.begin(), names.end(), name) != names.end();
}

const std::vector<std::string>& ClipLibrary::Names() { return ClipSynth::Names(); }

void ClipLibrary::Preload() { (void)Clips(); }

}  // namespace hf
