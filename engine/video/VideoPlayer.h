#pragma once
// Plays a video clip: a playing state, a current time advancing in game time at the start
// of each frame, and an end-of-video event.

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/TypeRegistry.h"
#include "engine/video/VideoClip.h"

namespace engine {

/// A video player on an object.
class VideoPlayer : public Component {
    NW_COMPONENT(VideoPlayer)
  public:
    using EndHandler = std::function<void(VideoPlayer&)>;

    std::shared_ptr<VideoClip> clip;
    /// Starts from the beginning each time the component becomes enabled on an active object.
    bool playOnAwake = true;
    /// Starts over at the end (the end event fires at every end).
    bool isLooping = false;
    float playbackSpeed = 1.f;
    /// Bindings fired when the video reaches its end.
    EventBindings loopPointReached;

    /// Plays from the current time (from the start after an end or a stop).
    void play();
    /// Holds the current time.
    void pause();
    /// Stops and goes back to time 0.
    void stop();
    /// True while the video plays.
    bool isPlaying() const { return playing_; }
    /// Seconds into the video.
    double time() const { return time_; }
    /// The clip's length (0 without a clip).
    double length() const;
    /// Calls handler(player) at each end of the video while owner exists; several may be added.
    void addEndHandler(Component& owner, EndHandler handler);
    /// Moves the video on by game seconds; fires the end event when it ends. Does nothing
    /// while it does not play (the video service visits only the players that play).
    void advance(double seconds);

    void onEnable() override;
    void onDisable() override;

  private:
    void reachEnd();
    struct Handler {
        Ref<Component> owner;
        EndHandler call;
    };
    std::vector<Handler> handlers_;
    double time_ = 0.0;
    bool playing_ = false;
    bool atEnd_ = false;
};

}  // namespace engine
