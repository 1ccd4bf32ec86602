/*
 * Turns queued touch, key and acceleration changes into a per-frame state that the query methods
 * read. The feeding calls append events to queued_; sample ages the touch list, clears the
 * one-frame records and then hands each due event to apply. An event that is still delayed, or
 * that apply turns down by returning false, goes back into queued_ for the next frame. Key names
 * are lower-cased both when queued and when looked up.
 */
#include "engine/input/Input.h"

#include <algorithm>
#include <cctype>

#include "engine/core/World.h"

namespace engine {

Input& Input::of(World& world) {
    if (Input* input = world.system<Input>()) return *input;
    return world.addSystem<Input>();
}

Vec2 Input::screenSizeOf(const World& world) {
    if (const Input* input = world.system<Input>()) return input->screenSize();
    return Vec2(1920.f, 1080.f);
}

bool Input::anyKeyDown() const {
    return touchLandedThisFrame_ || !pressedThisFrame_.empty();
}

bool Input::keyDown(std::string_view name) const {
    return std::ranges::find(pressedThisFrame_, normalisedKey(name)) != pressedThisFrame_.end();
}

bool Input::key(std::string_view name) const {
    return std::ranges::find(held_, normalisedKey(name)) != held_.end();
}

bool Input::keyUp(std::string_view name) const {
    return std::ranges::find(releasedThisFrame_, normalisedKey(name)) != releasedThisFrame_.end();
}

int Input::touchDown(Vec2 position) {
    // The id is given out now, though the touch enters the list only when its event applies, so
    // moves and lifts can be queued against it at once.
    const int id = nextFingerId_++;
    queue({EventKind::Down, id, Vec3(position, 0.f), {}, 0});
    return id;
}

void Input::touchMove(int fingerId, Vec2 position) {
    queue({EventKind::Move, fingerId, Vec3(position, 0.f), {}, 0});
}

void Input::touchUp(int fingerId) {
    queue({EventKind::Up, fingerId, Vec3(0.f), {}, 0});
}

int Input::tap(Vec2 position) {
    const int id = touchDown(position);
    // The delay of 1 is counted down in the sample that lands the finger, so the lift applies in
    // the following one.
    queue({EventKind::Up, id, Vec3(0.f), {}, 1});
    return id;
}

void Input::keyPress(std::string_view name) {
    queue({EventKind::KeyDown, 0, Vec3(0.f), normalisedKey(name), 0});
}

void Input::keyRelease(std::string_view name) {
    queue({EventKind::KeyUp, 0, Vec3(0.f), normalisedKey(name), 0});
}

void Input::keyTap(std::string_view name) {
    keyPress(name);
    queue({EventKind::KeyUp, 0, Vec3(0.f), normalisedKey(name), 1});
}

void Input::setAcceleration(Vec3 g) {
    queue({EventKind::Acceleration, 0, g, {}, 0});
}

void Input::setScreenSize(Vec2 pixels) {
    if (pixels.x > 0.f && pixels.y > 0.f) screenSize_ = pixels;
}

void Input::onPhase(FramePhase phase, World& world) {
    if (phase == FramePhase::Input) sample(world);
}

void Input::sample(World& world) {
    const uint64_t frame = world.time().frameCount;
    // A second call in the same frame must leave here, or it would wipe the presses the first call
    // recorded.
    if (frame == sampledFrame_) return;
    sampledFrame_ = frame;

    // Ageing comes before the events: a touch that began last frame turns Stationary here, which
    // lets its waiting lift through.
    ageTouches();
    pressedThisFrame_.clear();
    releasedThisFrame_.clear();
    mainPressedThisFrame_ = false;
    touchLandedThisFrame_ = false;

    // Events queued for a later frame wait; those whose time has come apply in order.
    // Nothing is queued while sampling, so the waiting ones keep their order.
    applying_.clear();
    // The swap empties queued_, so the loop can push postponed events there without disturbing the
    // vector it walks.
    applying_.swap(queued_);
    for (Event& e : applying_) {
        if (e.delayFrames > 0) {
            --e.delayFrames;
            queued_.push_back(std::move(e));
        } else if (!apply(e)) {
            queued_.push_back(std::move(e));  // deferred to the next frame
        }
    }
    applying_.clear();
}

void Input::ageTouches() {
    std::erase_if(touches_, [](const Touch& t) { return t.phase == TouchPhase::Ended; });
    for (Touch& t : touches_) {
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = Vec2(0.f);
    }
}

Touch* Input::findTouch(int fingerId) {
    for (Touch& t : touches_)
        if (t.fingerId == fingerId) return &t;
    return nullptr;
}

bool Input::apply(const Event& e) {
    switch (e.kind) {
        case EventKind::Down: {
            const Vec2 at(e.value.x, e.value.y);
            // The main finger is picked only when the list is empty, so a finger landing beside
            // others does not take over the main pointer.
            if (touches_.empty()) {
                mainFingerId_ = e.fingerId;
                mainPressedThisFrame_ = true;
                mainPointerPosition_ = at;
            }
            touches_.push_back({e.fingerId, at, Vec2(0.f), TouchPhase::Began});
            touchLandedThisFrame_ = true;
            return true;
        }
        case EventKind::Move: {
            Touch* t = findTouch(e.fingerId);
            if (!t || t->phase == TouchPhase::Ended) return true;
            const Vec2 at(e.value.x, e.value.y);
            // Moves within one frame add up: x going from 10 to 14 and then 20 gives a delta of
            // 10.
            t->deltaPosition += at - t->position;
            t->position = at;
            if (t->phase != TouchPhase::Began) t->phase = TouchPhase::Moved;
            if (e.fingerId == mainFingerId_) mainPointerPosition_ = at;
            return true;
        }
        case EventKind::Up: {
            Touch* t = findTouch(e.fingerId);
            if (!t) return true;
            if (t->phase == TouchPhase::Began) return false;  // a touch is seen down for one frame at least
            t->phase = TouchPhase::Ended;
            if (e.fingerId == mainFingerId_) mainFingerId_ = -1;
            return true;
        }
        case EventKind::KeyDown:
            if (std::ranges::find(held_, e.key) == held_.end()) {
                held_.push_back(e.key);
                pressedThisFrame_.push_back(e.key);
            }
            return true;
        case EventKind::KeyUp: {
            // A release in the frame of its press is put off; the next sample clears
            // pressedThisFrame_ first, so it then goes through.
            if (std::ranges::find(pressedThisFrame_, e.key) != pressedThisFrame_.end()) return false;
            const auto it = std::ranges::find(held_, e.key);
            if (it != held_.end()) {
                held_.erase(it);
                releasedThisFrame_.push_back(e.key);
            }
            return true;
        }
        case EventKind::Acceleration:
            acceleration_ = e.value;
            return true;
    }
    return true;
}

std::string Input::normalisedKey(std::string_view name) {
    std::string out(name);
    // tolower needs a value in unsigned char range or EOF, and a plain char may be negative.
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

}  // namespace engine
