#pragma once
// The device's input as the game reads it: the touch list, keys, acceleration, cursor state
// and screen size. A feeder (the runner, tests) queues changes that land in the next frame's
// Input phase, so a touch is "began" only in the frame it lands.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/System.h"

namespace engine {

class World;

/// Phase of a touch in the current frame.
enum class TouchPhase { Began, Moved, Stationary, Ended };

/// One finger on the screen.
struct Touch {
    int fingerId = 0;         ///< stable while the finger stays down
    Vec2 position{0.f};       ///< screen pixels, origin bottom-left, y up
    Vec2 deltaPosition{0.f};  ///< movement since the previous frame
    TouchPhase phase = TouchPhase::Began;
};

/// How the cursor is held.
enum class CursorLockMode { None, Locked, Confined };

/// The input service. Reading functions describe the current frame.
class Input : public System {
  public:
    /// The Input service of the World, added if it has none yet (add it before the first frame).
    static Input& of(World& world);
    /// The screen size of the World's Input, or the default 1920x1080 when it has none.
    static Vec2 screenSizeOf(const World& world);

    // --- reading ---
    /// The touches of this frame in index order (a lifted finger shows once as Ended).
    const std::vector<Touch>& touches() const { return touches_; }
    /// Number of touches in the list.
    int touchCount() const { return static_cast<int>(touches_.size()); }
    /// The touch at an index of the list (index must be below touchCount()).
    const Touch& touch(int index) const { return touches_.at(static_cast<size_t>(index)); }
    /// True when the main pointer (the first finger of a gesture) landed this frame.
    bool mainPointerPressedThisFrame() const { return mainPressedThisFrame_; }
    /// Screen position of the main pointer (its last position once lifted).
    Vec2 mainPointerPosition() const { return mainPointerPosition_; }
    /// True when any key went down or any touch landed this frame.
    bool anyKeyDown() const;
    /// True when the named key ("escape", "q", "space", ...) went down this frame.
    bool keyDown(std::string_view name) const;
    /// True while the named key is held.
    bool key(std::string_view name) const;
    /// True when the named key was released this frame.
    bool keyUp(std::string_view name) const;
    /// Device acceleration in units of standard gravity.
    Vec3 acceleration() const { return acceleration_; }

    /// Cursor lock state and visibility (set by the game, read by the window).
    CursorLockMode cursorLockState = CursorLockMode::None;
    bool cursorVisible = true;

    /// Screen size in pixels.
    Vec2 screenSize() const { return screenSize_; }
    int screenWidth() const { return static_cast<int>(screenSize_.x); }
    int screenHeight() const { return static_cast<int>(screenSize_.y); }

    // --- feeding (takes effect in the next Input phase) ---
    /// Puts a finger down at a screen point; returns its finger id.
    int touchDown(Vec2 position);
    /// Moves a finger that is down (unknown ids are ignored).
    void touchMove(int fingerId, Vec2 position);
    /// Lifts a finger (unknown ids are ignored). A finger never lifts in the frame it lands.
    void touchUp(int fingerId);
    /// A tap: the finger lands in the next frame and lifts in the one after.
    int tap(Vec2 position);
    /// Presses or releases a key by name.
    void keyPress(std::string_view name);
    void keyRelease(std::string_view name);
    /// A key pressed in the next frame and released in the one after.
    void keyTap(std::string_view name);
    /// Sets the device acceleration (in g) from the next frame on.
    void setAcceleration(Vec3 g);
    /// Sets the screen size at once (pixels; non-positive sizes are ignored).
    void setScreenSize(Vec2 pixels);

    /// Applies what was queued for this frame; runs once per frame, whoever asks first.
    void sample(World& world);
    PhaseSet phases() const override { return phaseBit(FramePhase::Input); }
    void onPhase(FramePhase phase, World& world) override;

  private:
    enum class EventKind { Down, Move, Up, KeyDown, KeyUp, Acceleration };
    struct Event {
        EventKind kind;
        int fingerId = 0;
        Vec3 value{0.f};
        std::string key;
        int delayFrames = 0;  // frames to wait before it applies
    };
    void queue(Event e) { queued_.push_back(std::move(e)); }
    bool apply(const Event& e);
    void ageTouches();
    Touch* findTouch(int fingerId);
    static std::string normalisedKey(std::string_view name);

    std::vector<Touch> touches_;
    std::vector<Event> queued_;
    std::vector<Event> applying_;  // reused buffer of the events being applied
    std::vector<std::string> held_;
    std::vector<std::string> pressedThisFrame_;
    std::vector<std::string> releasedThisFrame_;
    Vec3 acceleration_{0.f};
    Vec2 screenSize_{1920.f, 1080.f};
    Vec2 mainPointerPosition_{0.f};
    int mainFingerId_ = -1;
    bool mainPressedThisFrame_ = false;
    bool touchLandedThisFrame_ = false;
    int nextFingerId_ = 0;
    uint64_t sampledFrame_ = 0;
};

}  // namespace engine
