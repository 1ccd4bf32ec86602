#pragma once
// A sound emitter: one clip that plays, stops and loops, plus overlapping one-shots.
// Playback advances in game time (a pause holds it) at the start of each frame.

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/core/Component.h"

namespace engine {

/// Plays clips on its object.
class AudioSource : public Component {
    NW_COMPONENT(AudioSource)
  public:
    std::shared_ptr<AudioClip> clip;
    float volume = 1.f;
    /// Playback rate: 2 plays a clip in half its length; 0 holds it.
    float pitch = 1.f;
    bool loop = false;
    bool mute = false;
    /// Starts the clip when the component is first enabled.
    bool playOnAwake = false;
    /// 1 plays at the object's place in the world (louder near, on its side); 0 plays flat, in
    /// both ears alike (breathing, music).
    float spatialBlend = 1.f;
    /// The mixer the source plays through, and the parameter that sets its group's volume.
    std::shared_ptr<AudioMixer> output;
    std::string outputVolumeParameter;

    /// Plays the clip from the start (stops the previous run of it; one-shots go on).
    /// Does nothing while the source is disabled or its object inactive.
    void play();
    /// Stops the clip and every one-shot.
    void stop();
    /// Holds the clip where it is; play() restarts, unPause() resumes.
    void pause();
    void unPause();
    /// Plays a clip once on top of whatever plays, at a volume scale.
    void playOneShot(const std::shared_ptr<AudioClip>& oneShot, float volumeScale = 1.f);
    /// True while the clip or any one-shot plays.
    bool isPlaying() const { return playing_ || !oneShots_.empty(); }
    /// Seconds into the clip.
    float time() const { return position_; }
    /// Number of times play() started the clip (tests and the runner read it).
    int playCount() const { return playCount_; }
    /// Number of one-shots started.
    int oneShotCount() const { return oneShotCount_; }
    /// The clip of the last play() or playOneShot().
    const std::shared_ptr<AudioClip>& lastStarted() const { return lastStarted_; }
    /// The length of a clip as played: its recipe's when the World's SoundBank has it.
    float lengthOf(const AudioClip* clip) const;
    /// Volume heard: volume times the mixer group's gain, 0 when muted.
    float effectiveVolume() const;
    /// Moves playback on by game seconds (the audio service calls it each frame for the sources
    /// that play unpaused or have one-shots: on the others it does nothing).
    void advance(float seconds);

    void onEnable() override;
    void onDisable() override;

  private:
    // True while advancing would change something: the clip plays unpaused, or a one-shot plays.
    bool hasWork() const;
    // Tells the World whether the audio service has to visit this source.
    void noteWork();
    struct OneShot {
        std::shared_ptr<AudioClip> clip;
        float position = 0.f;
        float volumeScale = 1.f;
    };
    std::vector<OneShot> oneShots_;
    std::shared_ptr<AudioClip> lastStarted_;
    float position_ = 0.f;
    bool playing_ = false;
    bool paused_ = false;
    bool awakePlayed_ = false;
    int playCount_ = 0;
    int oneShotCount_ = 0;
};

}  // namespace engine
