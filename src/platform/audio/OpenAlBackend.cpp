/*
 * Plays clips through OpenAL sources and hands out a handle for each playing voice. Start finds or
 * uploads the clip's buffer, takes a source, applies gain, pitch and direction, and plays it;
 * Update, Stop and the two queries then look the source up by handle. All state sits in Impl,
 * whose context is made current before OpenAL calls because they act on whichever context is
 * current. A voice that ends by itself keeps its source until Stop is called, so callers must stop
 * finished voices too.
 */
#include "platform/audio/OpenAlBackend.h"

#include <AL/al.h>
#include <AL/alc.h>
#if __has_include(<AL/alext.h>)
#include <AL/alext.h>
#else
// The browser's OpenAL has no extension header and no loopback device (OpenLoopback asks for
// it at run time); these are the loopback extension's own names and values.
#define ALC_FORMAT_CHANNELS_SOFT 0x1990
#define ALC_FORMAT_TYPE_SOFT 0x1991
#define ALC_FLOAT_SOFT 0x1406
#define ALC_STEREO_SOFT 0x1501
using LPALCLOOPBACKOPENDEVICESOFT = ALCdevice* (*)(const ALCchar*);
using LPALCRENDERSAMPLESSOFT = void (*)(ALCdevice*, ALCvoid*, ALCsizei);
#endif

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "platform/core/Log.h"

namespace hf {

struct OpenAlBackend::Impl {
    struct Buffer {
        ALuint id = 0;
        AudioClip clip;  // keeps the samples' identity alive while the buffer is cached
    };
    struct Voice {
        ALuint source = 0;
    };

    ALCdevice* device = nullptr;
    ALCcontext* context = nullptr;
    LPALCRENDERSAMPLESSOFT render = nullptr;  // set for a loopback device
    std::string deviceName;
    // Uploaded clips by AudioClip::key(). Entries stay until the backend is destroyed, so
    // replaying a clip costs only a lookup.
    std::unordered_map<const void*, Buffer> buffers;
    std::unordered_map<VoiceHandle, Voice> voices;
    // Stopped sources ready for reuse. Between calls a source is either here or in voices, and
    // sourceCount counts both, so it does not fall when a voice stops.
    std::vector<ALuint> freeSources;
    int sourceCount = 0;
    // Handles count up from 1, leaving 0 free to mean that nothing was started.
    VoiceHandle next = 1;
    bool warnedNoSource = false;

    // Sources go before buffers because OpenAL refuses to delete a buffer still attached to a
    // source. The context is released before it is destroyed, and the device closes last. It also
    // cleans up after a failed open, when context or device may still be null.
    ~Impl() {
        if (context) {
            MakeCurrent();
            for (auto& [handle, v] : voices) {
                alSourceStop(v.source);
                alDeleteSources(1, &v.source);
            }
            if (!freeSources.empty()) alDeleteSources(static_cast<ALsizei>(freeSources.size()), freeSources.data());
            for (auto& [key, b] : buffers) alDeleteBuffers(1, &b.id);
            alcMakeContextCurrent(nullptr);
            alcDestroyContext(context);
        }
        if (device) alcCloseDevice(device);
    }

    void MakeCurrent() const {
        if (alcGetCurrentContext() != context) alcMakeContextCurrent(context);
    }

    // On false the caller just drops the Impl, whose destructor releases whatever was created. A
    // null attribute list asks for the device's defaults.
    bool CreateContext(const ALCint* attributes) {
        context = alcCreateContext(device, attributes);
        if (!context || !alcMakeContextCurrent(context)) return false;
        // The service applies distance and blend itself; OpenAL must not attenuate again.
        alDistanceModel(AL_NONE);
        alListenerf(AL_GAIN, 1.0f);
        return alGetError() == AL_NO_ERROR;
    }

    ALuint BufferFor(const AudioClip& clip) {
        auto it = buffers.find(clip.key());
        if (it != buffers.end()) return it->second.id;
        std::vector<int16_t> pcm(clip.samples().size());
        // Clamping first keeps loud samples from wrapping round in 16 bits: 1.5 becomes 32767, 0.5
        // becomes 16384 and -1 becomes -32767.
        std::transform(clip.samples().begin(), clip.samples().end(), pcm.begin(), [](float s) {
            return static_cast<int16_t>(std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f));
        });
        // Reading the error clears an older one, so the check below reports only this upload.
        alGetError();
        ALuint id = 0;
        alGenBuffers(1, &id);
        alBufferData(id, AL_FORMAT_MONO16, pcm.data(), static_cast<ALsizei>(pcm.size() * sizeof(int16_t)),
                     clip.frequency());
        if (alGetError() != AL_NO_ERROR) {
            if (id) alDeleteBuffers(1, &id);
            Log::Warning("Audio: clip '" + clip.name() + "' could not be uploaded");
            // A failed clip is not cached, so the next Start tries the upload again and logs
            // again.
            return 0;
        }
        buffers[clip.key()] = Buffer{id, clip};
        return id;
    }

    // Reuses a stopped source if there is one and creates a new one only below kMaxSources.
    // Returns 0 when neither works. The properties set here are untouched by Apply and Stop, so a
    // reused source still has them.
    ALuint TakeSource() {
        if (!freeSources.empty()) {
            ALuint s = freeSources.back();
            freeSources.pop_back();
            return s;
        }
        if (sourceCount >= kMaxSources) return 0;
        alGetError();
        ALuint s = 0;
        alGenSources(1, &s);
        if (alGetError() != AL_NO_ERROR) return 0;
        ++sourceCount;
        alSourcei(s, AL_SOURCE_RELATIVE, AL_TRUE);
        alSourcef(s, AL_ROLLOFF_FACTOR, 0.0f);
        // Group faders may boost up to +20 dB; OpenAL would otherwise cap a source at unity.
        alSourcef(s, AL_MAX_GAIN, 10.0f);
        return s;
    }

    // Writes the whole output each time, so nothing from a reused source's former voice remains in
    // these properties. A negative gain becomes 0 and a pitch of 0 becomes 0.01. Straight ahead,
    // (0, 0, 1), is sent as (0, 0, -1).
    static void Apply(ALuint source, const VoiceOutput& out) {
        alSourcef(source, AL_GAIN, std::max(0.0f, out.gain));
        alSourcef(source, AL_PITCH, std::clamp(out.pitch, 0.01f, 4.0f));
        alSourcei(source, AL_LOOPING, out.loop ? AL_TRUE : AL_FALSE);
        // OpenAL's listener looks down -Z; ours looks down +Z. Right and up agree.
        alSource3f(source, AL_POSITION, out.direction.x, out.direction.y, -out.direction.z);
    }
};

OpenAlBackend::OpenAlBackend(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
OpenAlBackend::~OpenAlBackend() = default;

std::unique_ptr<OpenAlBackend> OpenAlBackend::OpenDevice(const std::string& deviceName) {
    auto impl = std::make_unique<Impl>();
    impl->device = alcOpenDevice(deviceName.empty() ? nullptr : deviceName.c_str());
    if (!impl->device) return nullptr;
    // Returning here destroys impl, which closes the device opened above.
    if (!impl->CreateContext(nullptr)) return nullptr;
    const ALCchar* name = alcGetString(impl->device, ALC_DEVICE_SPECIFIER);
    impl->deviceName = name ? name : "OpenAL";
    // The constructor is private, so std::make_unique cannot call it.
    return std::unique_ptr<OpenAlBackend>(new OpenAlBackend(std::move(impl)));
}

std::unique_ptr<OpenAlBackend> OpenAlBackend::OpenLoopback(int sampleRate) {
    // The loopback functions belong to an extension, so they are looked up at run time once the
    // library reports it. There is no device yet, hence the null arguments.
    if (!alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback")) return nullptr;
    auto open = reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
    auto render = reinterpret_cast<LPALCRENDERSAMPLESSOFT>(alcGetProcAddress(nullptr, "alcRenderSamplesSOFT"));
    if (!open || !render) return nullptr;
    auto impl = std::make_unique<Impl>();
    impl->device = open(nullptr);
    if (!impl->device) return nullptr;
    // Key and value pairs ended by a 0. They fix the format Render writes: stereo floats at
    // sampleRate.
    const ALCint attributes[] = {ALC_FORMAT_CHANNELS_SOFT, ALC_STEREO_SOFT, ALC_FORMAT_TYPE_SOFT, ALC_FLOAT_SOFT,
                                 ALC_FREQUENCY, sampleRate, 0};
    if (!impl->CreateContext(attributes)) return nullptr;
    // A non-null render pointer is what marks the backend as loopback for Render.
    impl->render = render;
    impl->deviceName = "loopback";
    return std::unique_ptr<OpenAlBackend>(new OpenAlBackend(std::move(impl)));
}

std::string OpenAlBackend::name() const { return "OpenAL (" + impl_->deviceName + ")"; }

VoiceHandle OpenAlBackend::Start(const AudioClip& clip, const VoiceOutput& output) {
    if (clip.empty()) return 0;
    impl_->MakeCurrent();
    // The buffer comes before the source, so a clip that cannot be uploaded does not use one up.
    const ALuint buffer = impl_->BufferFor(clip);
    if (!buffer) return 0;
    const ALuint source = impl_->TakeSource();
    if (!source) {
        // Warns once per backend; otherwise a busy scene would log every dropped sound.
        if (!impl_->warnedNoSource) Log::Warning("Audio: out of OpenAL sources, sounds are dropped");
        impl_->warnedNoSource = true;
        return 0;
    }
    alSourcei(source, AL_BUFFER, static_cast<ALint>(buffer));
    Impl::Apply(source, output);
    alSourcePlay(source);
    const VoiceHandle handle = impl_->next++;
    impl_->voices[handle] = Impl::Voice{source};
    return handle;
}

void OpenAlBackend::Update(VoiceHandle voice, const VoiceOutput& output) {
    auto it = impl_->voices.find(voice);
    if (it == impl_->voices.end()) return;
    impl_->MakeCurrent();
    Impl::Apply(it->second.source, output);
}

void OpenAlBackend::Stop(VoiceHandle voice) {
    auto it = impl_->voices.find(voice);
    if (it == impl_->voices.end()) return;
    impl_->MakeCurrent();
    const ALuint source = it->second.source;
    // The source must be stopped before its buffer can be detached. The buffer itself stays cached
    // for the next Start.
    alSourceStop(source);
    alSourcei(source, AL_BUFFER, 0);
    impl_->freeSources.push_back(source);
    impl_->voices.erase(it);
}

double OpenAlBackend::PlaybackTime(VoiceHandle voice) const {
    auto it = impl_->voices.find(voice);
    if (it == impl_->voices.end()) return 0.0;
    impl_->MakeCurrent();
    ALfloat seconds = 0.0f;
    // The offset counts seconds of the clip, not of real time: at pitch 2 it advances twice as
    // fast. A looping voice starts again from 0 on each pass.
    alGetSourcef(it->second.source, AL_SEC_OFFSET, &seconds);
    return seconds;
}

bool OpenAlBackend::IsFinished(VoiceHandle voice) const {
    auto it = impl_->voices.find(voice);
    if (it == impl_->voices.end()) return true;
    impl_->MakeCurrent();
    // Starts as stopped, so a query that fails reads as finished. A looping source does not reach
    // that state by itself.
    ALint state = AL_STOPPED;
    alGetSourcei(it->second.source, AL_SOURCE_STATE, &state);
    return state == AL_STOPPED;
}

bool OpenAlBackend::Render(float* out, int frames) {
    if (!impl_->render || frames <= 0) return false;
    impl_->MakeCurrent();
    // A loopback device's playback moves only here: at 44100 Hz, 44100 frames advance the voices
    // by one second. PlaybackTime and IsFinished stand still between calls.
    impl_->render(impl_->device, out, frames);
    return true;
}

}  // namespace hf
