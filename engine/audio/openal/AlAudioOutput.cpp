/*
 * Mirrors the World's active audio sources onto OpenAL sources once a frame. update places the
 * listener, gives each AudioSource a Voice and lets hear copy its settings and compare its play
 * counters with those last seen; a changed counter starts a sound. Each one-shot gets an OpenAL
 * source of its own, which update deletes after it stops. Buffers are synthesised at a recipe's
 * first use and shared until the output is destroyed. The object owns its device and context, and
 * its OpenAL calls rely on that context being current.
 */
#include "engine/audio/openal/AlAudioOutput.h"

#define AL_ALEXT_PROTOTYPES
#include <AL/alext.h>
#include <alsa/asoundlib.h>

#include <algorithm>
#include <cstdlib>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/SoundBank.h"
#include "engine/audio/SoundSynth.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"

namespace engine {

namespace {

constexpr int kDeviceRate = 44100;
// Under the clamped inverse distance model the volume stops falling here: with OpenAL's default
// reference distance and rolloff, a source 40 away has a gain of 1/40, and one 60 away has the
// same.
constexpr float kMaxDistance = 40.f;

// The engine's axes are left-handed (z forward); OpenAL's are right-handed: flip z.
void alVector(ALenum param, const Vec3& v, ALuint source) {
    alSource3f(source, param, v.x, v.y, -v.z);
}

void ignoreAlsaError(const char*, int, const char*, int, const char*, ...) {}

// OpenAL's ALSA backend reports a missing sound card through ALSA's own error lines on stderr;
// the game says it in one line of its own. Someone who asks OpenAL for its log gets ALSA's too.
void quietSoundLibraries() {
    // The variable set below also ends later calls here, by which time the ALSA handler is already
    // installed.
    if (std::getenv("ALSOFT_LOGLEVEL")) return;
    setenv("ALSOFT_LOGLEVEL", "0", 0);
    snd_lib_error_set_handler(ignoreAlsaError);
}

// Makes a context current on the device; on failure releases both and says why.
ALCcontext* currentContext(ALCdevice* device, const ALCint* attributes, const char* refusal,
                           std::string& error) {
    ALCcontext* context = alcCreateContext(device, attributes);
    if (context && alcMakeContextCurrent(context)) return context;
    // The device is closed on this path too, so a caller that gets null must neither use nor close
    // it again.
    error = refusal;
    if (context) alcDestroyContext(context);
    alcCloseDevice(device);
    return nullptr;
}

}  // namespace

AlAudioOutput::AlAudioOutput(ALCdevice* device, ALCcontext* context, bool loopback, int sampleRate)
    : device_(device), context_(context), loopback_(loopback), sampleRate_(sampleRate) {
    // The distance model belongs to the current context, so the context must be made current
    // before construction.
    alDistanceModel(AL_INVERSE_DISTANCE_CLAMPED);
}

std::unique_ptr<AlAudioOutput> AlAudioOutput::openDevice(std::string& error) {
    quietSoundLibraries();
    ALCdevice* device = alcOpenDevice(nullptr);
    if (!device) {
        error = "no sound device";
        return nullptr;
    }
    ALCcontext* context = currentContext(device, nullptr, "the sound device refuses a context", error);
    if (!context) return nullptr;
    return std::unique_ptr<AlAudioOutput>(new AlAudioOutput(device, context, false, kDeviceRate));
}

std::unique_ptr<AlAudioOutput> AlAudioOutput::openLoopback(int sampleRate, std::string& error) {
    quietSoundLibraries();  // OpenAL reads its log level once, at its first call
    if (!alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback")) {
        error = "OpenAL has no loopback device (ALC_SOFT_loopback)";
        return nullptr;
    }
    ALCdevice* device = alcLoopbackOpenDeviceSOFT(nullptr);
    if (!device) {
        error = "cannot open a loopback device";
        return nullptr;
    }
    // Pairs of key and value, ended by 0. Stereo floats match the two floats a frame that render
    // makes room for, and HRTF is turned off to keep its filtering out of the output.
    const ALCint attributes[] = {ALC_FORMAT_CHANNELS_SOFT,
                                 ALC_STEREO_SOFT,
                                 ALC_FORMAT_TYPE_SOFT,
                                 ALC_FLOAT_SOFT,
                                 ALC_FREQUENCY,
                                 sampleRate,
                                 ALC_HRTF_SOFT,
                                 ALC_FALSE,
                                 0};
    ALCcontext* context =
        currentContext(device, attributes, "the loopback device refuses stereo float output", error);
    if (!context) return nullptr;
    return std::unique_ptr<AlAudioOutput>(new AlAudioOutput(device, context, true, sampleRate));
}

// The order matters: OpenAL refuses to delete a buffer still attached to a source, so sources go
// first; the context is released before it is destroyed, and the device closes last.
AlAudioOutput::~AlAudioOutput() {
    for (auto& [key, v] : voices_) alDeleteSources(1, &v.al);
    if (!oneShots_.empty()) alDeleteSources(static_cast<ALsizei>(oneShots_.size()), oneShots_.data());
    for (auto& [name, b] : buffers_) alDeleteBuffers(1, &b);
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(context_);
    alcCloseDevice(device_);
}

// Returns 0, OpenAL's "no buffer", when there is nothing to play. A recipe the bank does not find
// is not remembered, so the next play looks it up again.
ALuint AlAudioOutput::bufferFor(const AudioClip* clip, const SoundBank* bank) {
    if (!clip || clip->recipe.empty() || !bank) return 0;
    if (auto it = buffers_.find(clip->recipe); it != buffers_.end()) return it->second;
    const SoundRecipe* recipe = bank->find(clip->recipe);
    if (!recipe) return 0;
    // Runs inside update, so the first play of a recipe costs that frame its synthesis.
    const std::vector<int16_t> samples = synthesize(*recipe, sampleRate_);
    ALuint buffer = 0;
    alGenBuffers(1, &buffer);
    alBufferData(buffer, AL_FORMAT_MONO16, samples.data(),
                 static_cast<ALsizei>(samples.size() * sizeof(int16_t)), sampleRate_);
    buffers_.emplace(clip->recipe, buffer);
    return buffer;
}

void AlAudioOutput::placeListener(const World& world) {
    const Camera* camera = Camera::main(world);
    // Without a main camera the listener stays where it was last placed.
    if (!camera) return;
    const Vec3 p = camera->transform().position();
    const Vec3 f = camera->transform().forward(), u = camera->transform().up();
    alListener3f(AL_POSITION, p.x, p.y, -p.z);
    const ALfloat orientation[] = {f.x, f.y, -f.z, u.x, u.y, -u.z};
    alListenerfv(AL_ORIENTATION, orientation);
}

void AlAudioOutput::hear(const AudioSource& source, Voice& voice, const SoundBank* bank) {
    // The blend acts as a switch at 0.5. A flat source sits at the origin relative to the
    // listener, so it has no direction or distance loss wherever the camera goes.
    const bool flat = source.spatialBlend < 0.5f;
    alSourcei(voice.al, AL_SOURCE_RELATIVE, flat ? AL_TRUE : AL_FALSE);
    if (flat)
        alSource3f(voice.al, AL_POSITION, 0.f, 0.f, 0.f);
    else
        alVector(AL_POSITION, source.transform().position(), voice.al);
    alSourcef(voice.al, AL_GAIN, std::max(0.f, source.effectiveVolume()));
    // OpenAL accepts only a positive pitch, hence the lower bound.
    alSourcef(voice.al, AL_PITCH, std::clamp(source.pitch, 0.01f, 4.f));
    alSourcef(voice.al, AL_MAX_DISTANCE, kMaxDistance);
    alSourcei(voice.al, AL_LOOPING, source.loop ? AL_TRUE : AL_FALSE);
    // Comparing counters means that several play() calls between two updates lead to one restart.
    if (source.playCount() != voice.playCount) {  // play() was called since the last frame
        voice.playCount = source.playCount();
        // OpenAL rejects a new buffer on a playing source, so the stop has to come first.
        alSourceStop(voice.al);
        alSourcei(voice.al, AL_BUFFER, static_cast<ALint>(bufferFor(source.clip.get(), bank)));
        if (source.clip && !source.clip->recipe.empty()) alSourcePlay(voice.al);
    } else if (!source.isPlaying()) {
        alSourceStop(voice.al);
    }
    if (source.oneShotCount() != voice.oneShotCount) {
        voice.oneShotCount = source.oneShotCount();
        startOneShot(source, source.lastStarted().get(), bank);
    }
}

// Volume, pitch and place are taken once at the start and not followed afterwards, unlike those of
// a voice. The separate OpenAL source lets one-shots overlap each other and the main clip.
void AlAudioOutput::startOneShot(const AudioSource& source, const AudioClip* clip, const SoundBank* bank) {
    const ALuint buffer = bufferFor(clip, bank);
    if (!buffer) return;
    ALuint al = 0;
    alGenSources(1, &al);
    alSourcei(al, AL_BUFFER, static_cast<ALint>(buffer));
    alSourcef(al, AL_GAIN, std::max(0.f, source.effectiveVolume()));
    alSourcef(al, AL_PITCH, std::clamp(source.pitch, 0.01f, 4.f));
    alSourcef(al, AL_MAX_DISTANCE, kMaxDistance);
    if (source.spatialBlend < 0.5f)
        alSourcei(al, AL_SOURCE_RELATIVE, AL_TRUE);
    else
        alVector(AL_POSITION, source.transform().position(), al);
    alSourcePlay(al);
    oneShots_.push_back(al);
}

void AlAudioOutput::setPause(bool held) {
    // The device is told only about changes, although update calls this every frame.
    if (held == held_) return;
    held_ = held;
    if (held)
        alcDevicePauseSOFT(device_);
    else
        alcDeviceResumeSOFT(device_);
}

void AlAudioOutput::update(const World& world, bool held) {
    // A loopback device produces sound only when render asks for it, so there is no running output
    // to pause.
    if (!loopback_) setPause(held);
    // Counters are not compared while held, so a play() made meanwhile is noticed by the first
    // update afterwards.
    if (held) return;
    placeListener(world);
    const SoundBank* bank = world.system<SoundBank>();
    // Clears the marks; a voice whose source the walk below does not reach stays unmarked and is
    // removed after it.
    for (auto& [key, v] : voices_) v.seen = false;
    world.forEachActive<AudioSource>([&](const AudioSource& s) {
        auto [it, added] = voices_.try_emplace(&s);
        Voice& v = it->second;
        // An entry whose reference reads empty is set up like a new one but keeps its OpenAL
        // source. Counters begin at 0, so a source whose playCount is already 1 when first met
        // starts in this same update.
        if (added || !v.source) {
            if (!v.al) alGenSources(1, &v.al);
            // The cast only serves to build the reference; the source is not modified through it
            // here.
            v.source = Ref<AudioSource>(const_cast<AudioSource*>(&s));
            v.playCount = 0;
            v.oneShotCount = 0;
        }
        v.seen = true;
        hear(s, v, bank);
    });
    for (auto it = voices_.begin(); it != voices_.end();) {  // sources gone or switched off
        if (!it->second.seen) {
            alSourceStop(it->second.al);
            alDeleteSources(1, &it->second.al);
            it = voices_.erase(it);
        } else {
            ++it;
        }
    }
    // One-shots are listed apart from the voices, so they ring out even after the voice of the
    // source that started them is removed.
    std::erase_if(oneShots_, [](ALuint al) {
        ALint state = AL_STOPPED;
        alGetSourcei(al, AL_SOURCE_STATE, &state);
        if (state == AL_PLAYING) return false;
        alDeleteSources(1, &al);
        return true;
    });
}

void AlAudioOutput::render(std::vector<float>& interleaved, int frames) {
    // 512 frames make 1024 floats. On a real device the buffer stays at this silence.
    interleaved.assign(static_cast<size_t>(frames) * 2, 0.f);
    if (loopback_) alcRenderSamplesSOFT(device_, interleaved.data(), frames);
}

int AlAudioOutput::playingVoices() const {
    int n = 0;
    auto playing = [](ALuint al) {
        ALint state = AL_STOPPED;
        // The preset state makes a failed query count as not playing.
        alGetSourcei(al, AL_SOURCE_STATE, &state);
        return state == AL_PLAYING;
    };
    for (const auto& [key, v] : voices_) n += playing(v.al);
    for (ALuint al : oneShots_) n += playing(al);
    return n;
}

}  // namespace engine
