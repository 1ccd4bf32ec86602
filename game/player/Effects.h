#pragma once
// The player's reaction to nearby ghosts: frightened breathing and a heartbeat when one is
// near, a digital glitch with its sound within a wider radius; and a short speech clip.

#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/DigitalGlitch.h"

namespace engine {
class AudioSource;
class Volume;
}  // namespace engine

namespace game {

/// Sits on the player; watches the listed ghosts every frame.
class Effects : public engine::Component {
    NW_COMPONENT(Effects)
  public:
    /// The glitch settings found in the profile of `volume` at creation.
    std::shared_ptr<engine::DigitalGlitch> digitalGlitch;
    /// The post-processing volume that holds the glitch effect.
    engine::Ref<engine::Volume> volume;
    /// The ghosts to watch; empty entries and ghosts switched off are skipped.
    std::vector<engine::ObjectRef> enemies;
    /// Distance for the frightened breathing and the heartbeat.
    float detectionRange = 5.f;
    /// Distance for the glitch effect and sound.
    float effectdetection = 9.f;
    /// 0 calm breathing, 1 frightened breathing, 2 speech.
    std::vector<std::shared_ptr<engine::AudioClip>> clips;
    std::shared_ptr<engine::AudioClip> audioglitch;
    std::shared_ptr<engine::AudioClip> heartbeat;
    /// Plays the glitch sound.
    engine::Ref<engine::AudioSource> glitch;
    /// Plays the breathing and speech clips.
    engine::Ref<engine::AudioSource> audioSource;
    /// Plays the heartbeat.
    engine::Ref<engine::AudioSource> heart;

    /// Takes the glitch settings and starts the calm breathing.
    void start() override;
    /// Runs Brethe.
    void update() override;
    /// Breathing, heartbeat and glitch by the nearest ghost's distance.
    void Brethe();
    /// Plays the speech clip; the breathing of the current band returns 2 s later.
    void Speak();
    /// Plays a clip on the breathing source unless it already plays it.
    void PlayClip(const std::shared_ptr<engine::AudioClip>& clip);
    /// The same on the glitch source.
    void PlayClip1(const std::shared_ptr<engine::AudioClip>& clip);
    /// The same on the heartbeat source.
    void PlayClip2(const std::shared_ptr<engine::AudioClip>& clip);

    /// The smallest distance from this object to a listed ghost (the largest float with none).
    float nearestEnemyDistance() const;

  private:
    static void playUnlessPlaying(engine::AudioSource* source,
                                  const std::shared_ptr<engine::AudioClip>& clip);
    std::shared_ptr<engine::AudioClip> clipAt(size_t index) const;
};

}  // namespace game
