#pragma once
// Plays the game's sounds: owns the voices, mixes them through AudioMixer::main() and hands
// them to a backend.
//
// Frame hook: Render (after LateUpdate, so objects have their final placement for the frame).
// There it advances the silent backend's clock by the frame's unscaled time (sound is not
// slowed by timeScale), releases voices that finished or whose source went away, then gives
// every voice its gain, pitch and direction for the current listener. A sound started during
// a frame is started at once with the listener as it stands.
//
// Voice limit: at most maxVoices at once and maxVoicesPerClip of one clip. Another voice of a
// clip at its limit replaces that clip's oldest; with all voices busy a new one replaces the
// quietest (oldest first among equals), unless it would be quieter still, when it is dropped.
//
// Backend: silent when the application is headless or no output device opens, with one info
// line saying so; OpenAL Soft otherwise. Scene unload stops every voice but the music, which
// fades from one theme to the next across scenes. The voice limit never takes the music.
//
// Ducking: each Render, before the voices are mixed, the music is ducked while the announcer
// speaks (see AudioServiceSettings::voiceDuckDb).
// Main thread only.
#include <cstdint>
#include <deque>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/AudioBackend.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/Engine.h"
#include "platform/core/Object.h"

namespace hf {

class AudioSource;
class AudioMixer;

// The service's id of a voice; 0 means "none".
using VoiceId = uint32_t;

// One sound the service started (kept in a bounded history for tests and debugging).
struct PlayedSound {
    std::string clip;
    std::string group;
    float volume = 1.0f;  // as asked for: the source's volume × scale, or the one-shot's volume
    float spatialBlend = 0.0f;
    Vector3 position{0.0f};
    bool loop = false;
    bool fromSource = false;  // false for a one-shot at a point
    long long frame = 0;
};

// A playing voice as it was last mixed.
struct VoiceInfo {
    VoiceId id = 0;
    std::string clip;
    std::string group;
    float gain = 0.0f;  // final amplitude handed to the backend
    Vector3 direction{0.0f};
    double time = 0.0;
    bool loop = false;
    ObjectId source;  // null for a one-shot at a point
};

struct AudioServiceSettings {
    int maxVoices = 32;
    int maxVoicesPerClip = 6;
    size_t historySize = 256;
    // While a voice on the "Voice" group plays, the "Music" group is cut by this much, falling
    // within duckAttack seconds and recovering over duckRelease seconds.
    float voiceDuckDb = -10.0f;
    float duckAttack = 0.08f;
    float duckRelease = 0.6f;
};

class AudioService : public EngineService {
public:
    // Picks the backend from Application::isHeadless() and the default output device.
    AudioService();
    explicit AudioService(std::unique_ptr<AudioBackend> backend, AudioServiceSettings settings = {});
    ~AudioService() override;
    AudioService(const AudioService&) = delete;
    AudioService& operator=(const AudioService&) = delete;

    // The running engine's audio service, or null.
    static AudioService* Find();
    // Silent when `headless`; else OpenAL on `device` ("" for the default), or silent when it
    // does not open. Logs one info line naming the choice.
    static std::unique_ptr<AudioBackend> OpenBackend(bool headless, const std::string& device = "");

    AudioBackend& backend() { return *backend_; }
    bool silent() const { return backend_->silent(); }
    const AudioServiceSettings& settings() const { return settings_; }

    // A one-shot at a fixed point (see AudioSource::PlayClipAtPoint). 0 when not started.
    VoiceId PlayAtPoint(const AudioClip& clip, const Vector3& position, float volume, std::string_view group,
                        float spatialBlend, float minDistance);
    // A voice that follows `source` and takes its settings every frame; `main` is the one
    // Play starts (it loops with the source), the others are one-shots at volume × volumeScale.
    // 0 when not started (no clip, source not enabled and active, or the voice limit).
    VoiceId PlayFromSource(AudioSource& source, const AudioClip& clip, float volumeScale, bool main);
    // Music: one looping, centred theme on the "Music" group that outlives scene changes. A new
    // theme fades in over `fadeSeconds` while the one before fades out (0: cut at once); asking
    // for the theme already playing only moves it to `volume`. 0 when not started.
    VoiceId PlayMusic(const AudioClip& clip, float fadeSeconds, float volume = 1.0f);
    void StopMusic(float fadeSeconds);
    // The clip name of the theme fading in or playing, "" for none.
    std::string currentMusic() const;
    void Stop(VoiceId voice);
    void StopAllFrom(const AudioSource& source);
    void StopAll();

    bool IsPlaying(VoiceId voice) const;
    double PlaybackTime(VoiceId voice) const;
    int voiceCount() const { return static_cast<int>(voices_.size()); }
    std::vector<VoiceInfo> voices() const;
    // Started sounds, oldest first, at most settings().historySize of them.
    const std::deque<PlayedSound>& history() const { return history_; }
    void ClearHistory() { history_.clear(); }
    // Sounds turned away by the voice limit or the backend.
    int droppedCount() const { return dropped_; }

    void Render(Scene& scene) override;
    void OnSceneUnloading(Scene& scene) override;

private:
    struct Listener {
        bool present = false;
        Vector3 position{0.0f};
        Quaternion rotation{1.0f, 0.0f, 0.0f, 0.0f};
    };
    struct Voice {
        VoiceId id = 0;
        VoiceHandle handle = 0;
        AudioClip clip;
        std::string group;
        ObjectId source;  // null for a one-shot at a point
        bool main = false;
        float volumeScale = 1.0f;  // one-shot at a point: its volume
        float volume = 1.0f;
        float pitch = 1.0f;
        float spatialBlend = 0.0f;
        float minDistance = 1.0f;
        float maxDistance = 500.0f;
        bool loop = false;
        bool mute = false;
        Vector3 position{0.0f};
        uint64_t order = 0;
        VoiceOutput output;
        // Music only: the fade level, where it is heading and how fast (per second).
        bool music = false;
        float fade = 1.0f;
        float fadeTarget = 1.0f;
        float fadeSpeed = 0.0f;
    };

    static Listener ListenerOf(Scene* scene);
    VoiceId Begin(Voice voice);
    bool MakeRoom(const Voice& incoming);
    void Release(size_t index);
    // Copies the source's settings and position into its voice; false when the source is gone.
    static bool Follow(Voice& voice);
    VoiceOutput Mix(const Voice& voice, const Listener& listener);
    int ResolveGroup(const std::string& group);
    const Voice* FindVoice(VoiceId id) const;
    void UpdateDucking(double seconds);
    // Moves music fades on; false when the voice has faded out and should go.
    static bool AdvanceFade(Voice& voice, double seconds);

    std::unique_ptr<AudioBackend> backend_;
    AudioServiceSettings settings_;
    std::vector<Voice> voices_;
    std::deque<PlayedSound> history_;
    std::set<std::string> warnedGroups_;
    VoiceId nextId_ = 1;
    uint64_t nextOrder_ = 1;
    int dropped_ = 0;
    bool warnedNoClip_ = false;
    float duck_ = 0.0f;
};

}  // namespace hf
