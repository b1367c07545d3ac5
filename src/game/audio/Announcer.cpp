/*
 * Chooses and plays spoken match lines from WAV files. Say loads a clip on first use and keeps it
 * in one process-wide State, which also holds the kill streak. OnPlayerKill only picks a line id
 * and does not play it, so the caller passes the result on to Say. OnMatchStart clears the streak
 * but keeps the clips.
 */
#include "game/audio/Announcer.h"

#include <map>

#include "game/audio/GameSounds.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioService.h"
#include "platform/audio/WavFile.h"
#include "platform/core/Log.h"
#include "platform/device/Screen.h"

#ifndef HEROFRONT_ANNOUNCER_DIR
#define HEROFRONT_ANNOUNCER_DIR "announcer"
#endif

namespace hf {
namespace {

struct State {
    std::map<std::string, AudioClip, std::less<>> clips;
    bool warned = false;
    bool anyKill = false;
    int chain = 0;
    float lastKill = -1e9f;
};

State& state() {
    static State s;
    return s;
}

}  // namespace

std::string& Announcer::folder() {
    static std::string dir = HEROFRONT_ANNOUNCER_DIR;
    return dir;
}

// The cache is keyed by id alone, so after folder() is changed, clips already read stay in use
// until this runs.
void Announcer::Reset() {
    state().clips.clear();
    state().warned = false;
}

bool Announcer::Say(std::string_view id) {
    if (Application::isHeadless()) return false;
    AudioService* audio = AudioService::Find();
    if (!audio) return false;
    State& s = state();
    auto it = s.clips.find(id);
    if (it == s.clips.end()) {
        std::string error;
        AudioClip clip = WavFile::Load(folder() + "/" + std::string(id) + ".wav", std::string(id), &error);
        if (clip.empty() && !s.warned) {
            Log::Warning("Audio: announcer clip '" + std::string(id) + "' not read (" + error +
                         "): the announcer is silent where its clips are missing");
            s.warned = true;
        }
        // Empty clips are stored too, so a missing file is tried once and not on every call.
        it = s.clips.emplace(std::string(id), clip).first;
    }
    if (it->second.empty()) return false;
    return audio->PlayAtPoint(it->second, Vector3{0.0f}, 1.0f, "Voice", 0.0f, 1.0f) != 0;
}

void Announcer::OnMatchStart() {
    state().anyKill = false;
    state().chain = 0;
    // Far enough back that the first kill always starts a new chain.
    state().lastKill = -1e9f;
}

std::string_view Announcer::OnPlayerKill(float time) {
    State& s = state();
    // The first kill counts towards the chain, and a gap of exactly 4 s still continues it. Kills
    // at 10, 13, 16 and 19 give "first_blood", "double_kill", "triple_kill" and then "".
    s.chain = time - s.lastKill <= kMultiKillWindow ? s.chain + 1 : 1;
    s.lastKill = time;
    if (!s.anyKill) {
        s.anyKill = true;
        return "first_blood";
    }
    if (s.chain == 2) return "double_kill";
    if (s.chain == 3) return "triple_kill";
    return "";
}

}  // namespace hf
