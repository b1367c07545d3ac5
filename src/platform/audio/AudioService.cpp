/*
 * Starts sounds as voices on a backend and keeps each one mixed until it ends. The play calls fill
 * in a Voice and hand it to Begin, which mixes it, makes room under the limits and starts it; a
 * voice enters voices_ only once the backend has accepted it. From then on Render handles it once
 * a frame: follow the source, step the music fade, release it if it is over, otherwise remix it
 * and update the backend. Starting or releasing a voice can move the entries, so hold on to a
 * VoiceId between calls, not to an index or pointer.
 */
#include "platform/audio/AudioService.h"

#include <algorithm>

#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioMath.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/ClipLibrary.h"
#include "platform/audio/OpenAlBackend.h"
#include "platform/audio/SilentAudioBackend.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/device/Screen.h"

namespace hf {
namespace {
constexpr float kMinPitch = 0.05f;
constexpr float kMaxPitch = 3.0f;
}  // namespace

AudioService::AudioService() : AudioService(OpenBackend(Application::isHeadless())) {}

// A null backend becomes a silent one, so backend_ is never null and the rest of the class calls
// it unchecked.
AudioService::AudioService(std::unique_ptr<AudioBackend> backend, AudioServiceSettings settings)
    : backend_(backend ? std::move(backend) : std::make_unique<SilentAudioBackend>()), settings_(settings) {
    settings_.maxVoices = std::max(1, settings_.maxVoices);
    // With a limit of 0, MakeRoom would count zero copies as already at the limit and release
    // index size(), one past the end.
    settings_.maxVoicesPerClip = std::max(1, settings_.maxVoicesPerClip);
    // A fresh engine starts with a fresh mix; the game applies its stored volume afterwards.
    AudioMixer::main().Reset();
    ClipLibrary::Preload();
}

AudioService::~AudioService() { StopAll(); }

AudioService* AudioService::Find() {
    Engine* engine = Engine::Current();
    return engine ? engine->GetService<AudioService>() : nullptr;
}

std::unique_ptr<AudioBackend> AudioService::OpenBackend(bool headless, const std::string& device) {
    if (headless) {
        Log::Info("Audio: headless, running silent");
        return std::make_unique<SilentAudioBackend>();
    }
    if (auto openal = OpenAlBackend::OpenDevice(device)) {
        Log::Info("Audio: playing on " + openal->name());
        return openal;
    }
    Log::Info("Audio: no output device, running silent");
    return std::make_unique<SilentAudioBackend>();
}

VoiceId AudioService::PlayAtPoint(const AudioClip& clip, const Vector3& position, float volume, std::string_view group,
                                  float spatialBlend, float minDistance) {
    Voice v;
    v.clip = clip;
    v.group = std::string(group);
    v.volumeScale = volume;
    v.volume = volume;
    v.spatialBlend = spatialBlend;
    v.minDistance = minDistance;
    v.position = position;
    return Begin(std::move(v));
}

VoiceId AudioService::PlayMusic(const AudioClip& clip, float fadeSeconds, float volume) {
    const float speed = fadeSeconds > 0.0f ? 1.0f / fadeSeconds : 0.0f;
    VoiceId kept = 0;
    for (auto& v : voices_) {
        if (!v.music) continue;
        v.fadeSpeed = speed;
        // A matching theme is turned around from its present level even if it was fading out, so
        // it does not restart. Once one is kept, a further copy of the clip fades out like the
        // other themes.
        if (v.clip == clip && !kept) {
            v.fadeTarget = 1.0f;
            v.volume = v.volumeScale = volume;
            kept = v.id;
        } else {
            v.fadeTarget = 0.0f;
        }
        if (speed == 0.0f) v.fade = v.fadeTarget;
    }
    if (kept) return kept;
    Voice v;
    v.clip = clip;
    v.group = "Music";
    v.volumeScale = volume;
    v.volume = volume;
    v.loop = true;
    v.music = true;
    v.fade = speed > 0.0f ? 0.0f : 1.0f;
    v.fadeTarget = 1.0f;
    v.fadeSpeed = speed;
    return Begin(std::move(v));
}

// Nothing is released here: even with an instant stop the voice stays in voices_ until the next
// Render finds it faded out.
void AudioService::StopMusic(float fadeSeconds) {
    for (auto& v : voices_) {
        if (!v.music) continue;
        v.fadeTarget = 0.0f;
        v.fadeSpeed = fadeSeconds > 0.0f ? 1.0f / fadeSeconds : 0.0f;
        if (v.fadeSpeed == 0.0f) v.fade = 0.0f;
    }
}

std::string AudioService::currentMusic() const {
    for (const auto& v : voices_) {
        if (v.music && v.fadeTarget > 0.0f) return v.clip.name();
    }
    return {};
}

bool AudioService::AdvanceFade(Voice& v, double seconds) {
    if (!v.music) return true;
    const float step = v.fadeSpeed * static_cast<float>(seconds);
    // The min and max stop the step at the target: from 0.9 toward 1 with a step of 0.25 the fade
    // ends at 1, not 1.15.
    v.fade = v.fade < v.fadeTarget ? std::min(v.fadeTarget, v.fade + step) : std::max(v.fadeTarget, v.fade - step);
    if (v.fadeSpeed == 0.0f) v.fade = v.fadeTarget;
    // A new theme at fade 0 with target 1 is kept; only 0 with target 0 is over.
    return v.fade > 0.0f || v.fadeTarget > 0.0f;
}

VoiceId AudioService::PlayFromSource(AudioSource& source, const AudioClip& clip, float volumeScale, bool main) {
    if (!source.isActiveAndEnabled()) {
        Log::Warning("Audio: cannot play a disabled audio source on '" + source.name() + "'");
        return 0;
    }
    Voice v;
    v.clip = clip;
    v.source = source.id();
    v.main = main;
    v.volumeScale = volumeScale;
    // Follow reads source, main and volumeScale, so they are set first; it runs before Begin so
    // that the first mix already has the source's settings.
    Follow(v);
    return Begin(std::move(v));
}

VoiceId AudioService::Begin(Voice v) {
    if (v.clip.empty()) {
        if (!warnedNoClip_) Log::Warning("Audio: asked to play without a clip");
        warnedNoClip_ = true;
        return 0;
    }
    // Mixed before MakeRoom, which ranks the newcomer by its output.gain.
    v.output = Mix(v, ListenerOf(SceneManager::GetActiveScene()));
    if (!MakeRoom(v)) {
        ++dropped_;
        return 0;
    }
    v.handle = backend_->Start(v.clip, v.output);
    if (!v.handle) {
        ++dropped_;
        return 0;
    }
    v.id = nextId_++;
    v.order = nextOrder_++;
    // Recorded before the move below, which may empty the clip and group of v. A historySize of 0
    // keeps nothing.
    history_.push_back({v.clip.name(), v.group, v.volume, v.spatialBlend, v.position, v.loop, bool(v.source),
                        Time::frameCount()});
    while (history_.size() > settings_.historySize) history_.pop_front();
    voices_.push_back(std::move(v));
    return voices_.back().id;
}

bool AudioService::MakeRoom(const Voice& incoming) {
    // Rapid fire must not pile up copies of one clip: the oldest copy gives way.
    size_t oldestSame = voices_.size();
    int sameClip = 0;
    for (size_t i = 0; i < voices_.size(); ++i) {
        if (voices_[i].clip != incoming.clip) continue;
        ++sameClip;
        if (oldestSame == voices_.size() || voices_[i].order < voices_[oldestSame].order) oldestSame = i;
    }
    // Dropping a copy also frees a voice, so the search below is then not needed: with 32 of 32
    // busy the count falls to 31.
    if (sameClip >= settings_.maxVoicesPerClip) Release(oldestSame);
    if (static_cast<int>(voices_.size()) < settings_.maxVoices) return true;
    // An index of size() stands for no victim yet. The gains are those of each voice's last mix.
    // With 0.5, 0.2 and 0.2 the older 0.2 is the victim; a newcomer at 0.1 is refused, while one
    // at 0.2 gets in because the test is strict.
    size_t victim = voices_.size();
    for (size_t i = 0; i < voices_.size(); ++i) {
        const Voice& a = voices_[i];
        if (a.music) continue;
        if (victim == voices_.size()) {
            victim = i;
            continue;
        }
        const Voice& b = voices_[victim];
        if (a.output.gain < b.output.gain || (a.output.gain == b.output.gain && a.order < b.order)) victim = i;
    }
    // Music starts faded out, so it is never turned away for being quiet.
    if (victim == voices_.size() || (!incoming.music && incoming.output.gain < voices_[victim].output.gain)) {
        return false;
    }
    Release(victim);
    return true;
}

// Later entries shift down by one and references to them go stale, so loops that release several
// voices run from the back.
void AudioService::Release(size_t index) {
    backend_->Stop(voices_[index].handle);
    voices_.erase(voices_.begin() + static_cast<std::ptrdiff_t>(index));
}

void AudioService::Stop(VoiceId voice) {
    if (!voice) return;
    for (size_t i = 0; i < voices_.size(); ++i) {
        if (voices_[i].id == voice) {
            Release(i);
            return;
        }
    }
}

void AudioService::StopAllFrom(const AudioSource& source) {
    for (size_t i = voices_.size(); i-- > 0;) {
        if (voices_[i].source == source.id()) Release(i);
    }
}

void AudioService::StopAll() {
    for (auto& v : voices_) backend_->Stop(v.handle);
    voices_.clear();
}

const AudioService::Voice* AudioService::FindVoice(VoiceId id) const {
    if (!id) return nullptr;
    for (const auto& v : voices_) {
        if (v.id == id) return &v;
    }
    return nullptr;
}

// A voice that ran out stays in voices_ until the next Render, so finding it is not enough.
bool AudioService::IsPlaying(VoiceId voice) const {
    const Voice* v = FindVoice(voice);
    return v && !backend_->IsFinished(v->handle);
}

double AudioService::PlaybackTime(VoiceId voice) const {
    const Voice* v = FindVoice(voice);
    return v ? backend_->PlaybackTime(v->handle) : 0.0;
}

std::vector<VoiceInfo> AudioService::voices() const {
    std::vector<VoiceInfo> out;
    out.reserve(voices_.size());
    for (const auto& v : voices_) {
        out.push_back({v.id, v.clip.name(), v.group, v.output.gain, v.output.direction,
                       backend_->PlaybackTime(v.handle), v.loop, v.source});
    }
    return out;
}

AudioService::Listener AudioService::ListenerOf(Scene* scene) {
    Listener l;
    AudioListener* current = scene ? AudioListener::Current(*scene) : nullptr;
    if (!current) return l;
    l.present = true;
    l.position = current->transform().position();
    l.rotation = current->transform().rotation();
    return l;
}

bool AudioService::Follow(Voice& v) {
    // Looked up by id on every call because the source may be gone by now; no object, or one of
    // another type, gives false and Render releases the voice.
    auto* source = dynamic_cast<AudioSource*>(Object::Resolve(v.source));
    if (!source || !source->isActiveAndEnabled()) return false;
    v.group = source->outputGroup;
    // Worked out from volumeScale and not from the last volume, so nothing compounds: 0.8 times
    // 0.5 is 0.4 every frame.
    v.volume = source->volume * v.volumeScale;
    v.pitch = source->pitch;
    v.spatialBlend = source->spatialBlend;
    v.minDistance = source->minDistance;
    v.maxDistance = source->maxDistance;
    v.loop = v.main && source->loop;
    v.mute = source->mute;
    v.position = source->transform().position();
    return true;
}

int AudioService::ResolveGroup(const std::string& group) {
    const int index = AudioMixer::main().FindGroup(group);
    if (index >= 0) return index;
    // The insert reports true only for a new name, so a group is warned about once although Mix
    // comes here every frame.
    if (warnedGroups_.insert(group).second) {
        Log::Warning("Audio: no mixer group '" + group + "', playing through Master");
    }
    return 0;
}

VoiceOutput AudioService::Mix(const Voice& v, const Listener& listener) {
    VoiceOutput out;
    out.pitch = std::clamp(v.pitch, kMinPitch, kMaxPitch);
    out.loop = v.loop;
    const float groupGain = AudioMixer::main().GroupGain(ResolveGroup(v.group));
    if (!listener.present || v.mute) {
        out.gain = 0.0f;
        return out;
    }
    // The inverse rotation turns the world offset into the listener's own axes, which the panning
    // needs; its length stays the same.
    const Vector3 offset = glm::inverse(listener.rotation) * (v.position - listener.position);
    const float attenuation = AudioMath::DistanceAttenuation(glm::length(offset), v.minDistance, v.maxDistance);
    out.gain = std::clamp(v.volume, 0.0f, 1.0f) * groupGain * AudioMath::SpatialGain(v.spatialBlend, attenuation) *
               (v.music ? v.fade : 1.0f);
    out.direction = AudioMath::PanDirection(offset, v.spatialBlend);
    return out;
}

void AudioService::Render(Scene& scene) {
    backend_->Advance(Time::unscaledDeltaTime());
    UpdateDucking(Time::unscaledDeltaTime());
    const Listener listener = ListenerOf(&scene);
    for (size_t i = voices_.size(); i-- > 0;) {
        Voice& v = voices_[i];
        const bool sourceGone = v.source && !Follow(v);
        const bool fadedOut = !AdvanceFade(v, Time::unscaledDeltaTime());
        if (sourceGone || fadedOut || backend_->IsFinished(v.handle)) {
            // This erases the entry v refers to, so v must not be touched afterwards; hence the
            // continue.
            Release(i);
            continue;
        }
        v.output = Mix(v, listener);
        backend_->Update(v.handle, v.output);
    }
}

void AudioService::UpdateDucking(double seconds) {
    bool speaking = false;
    // A finished voice is still listed until the loop in Render removes it, so it is tested here
    // to keep it from holding the duck.
    for (const auto& v : voices_) speaking = speaking || (v.group == "Voice" && !backend_->IsFinished(v.handle));
    const float depth = std::min(0.0f, settings_.voiceDuckDb);
    const float target = speaking ? depth : 0.0f;
    const float span = speaking ? settings_.duckAttack : settings_.duckRelease;
    // With a depth of -10, an attack of 0.08 s and a 0.016 s frame the step is 2, so the duck is
    // full after five frames. A span of 0 makes the step the whole depth, a jump.
    const float step = span > 0.0f ? -depth * static_cast<float>(seconds) / span : -depth;
    duck_ = duck_ > target ? std::max(target, duck_ - step) : std::min(target, duck_ + step);
    AudioMixer::main().SetDuck("Music", duck_);
}

void AudioService::OnSceneUnloading(Scene&) {
    // The music carries on, so the next scene's theme can fade in over it.
    for (size_t i = voices_.size(); i-- > 0;) {
        if (!voices_[i].music) Release(i);
    }
}

}  // namespace hf
