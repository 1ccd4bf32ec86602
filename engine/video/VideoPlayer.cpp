/*
 * Keeps the clock of a video. play sets the playing flag and marks the player busy in the World,
 * advance adds game time while the flag is set, and reaching the end calls the handlers and then
 * fires the bound event. pause, stop and an end without looping clear the flag and the busy mark
 * together, which keeps the two in step.
 */
#include "engine/video/VideoPlayer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/World.h"

namespace engine {

NW_REGISTER(VideoPlayer) {
    type.field("clip", &VideoPlayer::clip);
    type.field("playOnAwake", &VideoPlayer::playOnAwake);
    type.field("isLooping", &VideoPlayer::isLooping);
    type.field("playbackSpeed", &VideoPlayer::playbackSpeed);
    type.field("loopPointReached", &VideoPlayer::loopPointReached);
    type.operation("Play", &VideoPlayer::play);
    type.operation("Pause", &VideoPlayer::pause);
    type.operation("Stop", &VideoPlayer::stop);
}

double VideoPlayer::length() const {
    return clip ? std::max(0.0, static_cast<double>(clip->length)) : 0.0;
}

void VideoPlayer::play() {
    if (!clip || !isActiveAndEnabled()) return;
    if (atEnd_) time_ = 0.0;
    atEnd_ = false;
    playing_ = true;
    world().setBusy(*this, true);
}

void VideoPlayer::pause() {
    playing_ = false;
    world().setBusy(*this, false);
}

void VideoPlayer::stop() {
    playing_ = false;
    atEnd_ = false;
    time_ = 0.0;
    world().setBusy(*this, false);
}

void VideoPlayer::addEndHandler(Component& owner, EndHandler handler) {
    handlers_.push_back({Ref<Component>(&owner), std::move(handler)});
}

void VideoPlayer::advance(double seconds) {
    if (!playing_) return;
    // A negative step or speed counts as 0, so time does not run backwards.
    time_ += std::max(0.0, seconds * std::max(0.f, playbackSpeed));
    const double end = length();
    if (time_ < end) return;
    if (isLooping && end > 0.0) {
        // Keeps the overshoot: with a length of 10, a time of 10.5 becomes 0.5. A step across
        // several loops still gives one end event.
        time_ = std::fmod(time_, end);
    } else {
        time_ = end;
        playing_ = false;
        atEnd_ = true;
        world().setBusy(*this, false);  // before the handlers, which may play it again
    }
    reachEnd();
}

void VideoPlayer::reachEnd() {
    // Handlers may add handlers: walk by index over those present now.
    const size_t count = handlers_.size();
    // The second bound matters when the list shrinks during a call, as a nested reachEnd can make
    // it.
    for (size_t i = 0; i < count && i < handlers_.size(); ++i) {
        if (!handlers_[i].owner) continue;
        EndHandler call = handlers_[i].call;  // a copy: the list may grow while it runs
        call(*this);
    }
    // Waits until the walk is over, since erasing earlier would shift the indexes.
    std::erase_if(handlers_, [](const Handler& h) { return !h.owner; });
    fire(loopPointReached);
}

void VideoPlayer::onEnable() {
    if (!playOnAwake) return;
    stop();
    play();
}

void VideoPlayer::onDisable() {
    stop();
}

}  // namespace engine
