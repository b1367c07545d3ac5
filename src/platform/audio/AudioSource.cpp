/*
 * Turns the component's calls into AudioService requests, looking the service up on each call, and
 * remembers only the id of the voice Play started. One-shots are handed over and not tracked here.
 */
#include "platform/audio/AudioSource.h"

#include "platform/audio/AudioService.h"

namespace hf {

void AudioSource::Play() {
    AudioService* audio = AudioService::Find();
    if (!audio) return;
    // The old voice goes first so that it can't sound under the new one. If nothing starts,
    // mainVoice_ becomes 0, which isPlaying and time treat as not playing.
    audio->Stop(mainVoice_);
    mainVoice_ = audio->PlayFromSource(*this, clip, 1.0f, true);
}

void AudioSource::Stop() {
    if (AudioService* audio = AudioService::Find()) audio->Stop(mainVoice_);
    mainVoice_ = 0;
}

void AudioSource::PlayOneShot(const AudioClip& oneShot, float volumeScale) {
    if (AudioService* audio = AudioService::Find()) audio->PlayFromSource(*this, oneShot, volumeScale, false);
}

bool AudioSource::isPlaying() const {
    const AudioService* audio = AudioService::Find();
    return audio && mainVoice_ && audio->IsPlaying(mainVoice_);
}

float AudioSource::time() const {
    const AudioService* audio = AudioService::Find();
    return audio && mainVoice_ ? static_cast<float>(audio->PlaybackTime(mainVoice_)) : 0.0f;
}

bool AudioSource::PlayClipAtPoint(const AudioClip& clip, const Vector3& position, float volume, std::string_view group,
                                  float spatialBlend, float minDistance) {
    AudioService* audio = AudioService::Find();
    return audio && audio->PlayAtPoint(clip, position, volume, group, spatialBlend, minDistance) != 0;
}

void AudioSource::OnEnable() {
    if (playOnAwake && clip) Play();
}

void AudioSource::OnDisable() {
    if (AudioService* audio = AudioService::Find()) audio->StopAllFrom(*this);
    // Cleared even when there is no service, so no later call asks about a voice from before.
    mainVoice_ = 0;
}

}  // namespace hf
