#pragma once
// The windowed game's sound: OpenAL Soft plays what the World's audio sources play, each at
// its object's place (2D for sources with spatialBlend 0) and heard from the main camera,
// with their volume, mixer gain, pitch and looping, one-shots on top. Clips are synthesised
// from their recipes. It only reads the World. A loopback device renders into memory (tests).

#include <AL/al.h>
#include <AL/alc.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace engine {

class AudioClip;
class AudioSource;
class SoundBank;
class World;

/// Sound output of a World through OpenAL.
class AlAudioOutput {
  public:
    /// Opens the system's default sound device; null with a reason when there is none.
    static std::unique_ptr<AlAudioOutput> openDevice(std::string& error);
    /// Opens a loopback device that renders stereo float samples at a rate on request.
    static std::unique_ptr<AlAudioOutput> openLoopback(int sampleRate, std::string& error);
    ~AlAudioOutput();
    AlAudioOutput(const AlAudioOutput&) = delete;
    AlAudioOutput& operator=(const AlAudioOutput&) = delete;

    /// Hears the World after its frame; held silences everything (the game is in the background).
    void update(const World& world, bool held);
    /// Loopback devices: renders frames of interleaved stereo float samples (left, right).
    void render(std::vector<float>& interleaved, int frames);
    /// Sources playing now (one-shots included).
    int playingVoices() const;

  private:
    struct Voice {
        Ref<AudioSource> source;
        ALuint al = 0;
        int playCount = 0;
        int oneShotCount = 0;
        bool seen = false;
    };
    AlAudioOutput(ALCdevice* device, ALCcontext* context, bool loopback, int sampleRate);
    ALuint bufferFor(const AudioClip* clip, const SoundBank* bank);
    void hear(const AudioSource& source, Voice& voice, const SoundBank* bank);
    void placeListener(const World& world);
    void startOneShot(const AudioSource& source, const AudioClip* clip, const SoundBank* bank);
    void setPause(bool held);

    ALCdevice* device_;
    ALCcontext* context_;
    bool loopback_;
    int sampleRate_;
    bool held_ = false;
    std::map<const AudioSource*, Voice> voices_;
    std::vector<ALuint> oneShots_;
    std::map<std::string, ALuint> buffers_;  // by recipe name
};

}  // namespace engine
