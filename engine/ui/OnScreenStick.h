#pragma once
// An on-screen movement stick: a base with a handle that follows the finger. The element it
// sits on is the area that takes the touch; the base and the handle are child elements.

#include <array>

#include "engine/core/ChoiceNames.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/PointerHandler.h"

namespace engine {

class RectTransform;

/// Which axes of the finger's offset a stick reads.
enum class StickAxes : int { Both, Horizontal, Vertical };

template <>
struct ChoiceNames<StickAxes> {
    static constexpr std::array names{"both", "horizontal", "vertical"};
};

/// A virtual joystick. input() is the displacement in stick radii, each axis -1 to 1, after
/// the axis options, the dead zone and the rim. It follows the one finger that landed on it
/// and lets go when that finger lifts or when the stick is hidden or switched off. Desktop
/// keys can hold it as a thumb would, through holdByKeys.
class OnScreenStick : public Component, public PointerHandler {
    NW_COMPONENT(OnScreenStick)
  public:
    /// The stick's base; its half size is the stick's radius.
    Ref<RectTransform> background;
    /// The handle, a child of the base, drawn at the displacement.
    Ref<RectTransform> handle;
    /// How far the handle travels, in radii, at full displacement.
    float handleRange = 1.f;
    /// Displacements of at most this many radii read as none.
    float deadZone = 0.f;
    /// Both axes, or only the horizontal or the vertical part of the offset.
    StickAxes axisOptions = StickAxes::Both;

    /// The displacement, each axis -1 to 1.
    Vec2 input() const { return input_; }
    float horizontal() const { return input_.x; }
    float vertical() const { return input_.y; }
    /// The radius per axis in canvas units (half the base's size); (0, 0) without a base.
    Vec2 radius() const;

    void onPointerDown(const PointerEvent& event) override;
    void onDrag(const PointerEvent& event) override;
    void onPointerUp(const PointerEvent& event) override;
    /// Lets go of a finger it holds, as if it lifted.
    void onDisable() override;

    /// Holds the stick as a thumb pushed by `push` radii from the base's centre would (x right,
    /// y forward; length 1 reaches the rim), with no finger on the screen: for desktop keys.
    /// A new push lands or moves that thumb; (0, 0) lifts it. A stick held by a finger, hidden
    /// or switched off ignores the keys.
    void holdByKeys(Vec2 push);
    /// True while the keys hold the stick.
    bool heldByKeys() const { return finger_ == kKeysFinger; }

  protected:
    /// Works out the input from the finger's offset: m its length in radii, direction its unit
    /// direction, radius the stick's radius. The base's rule: nothing inside the dead zone,
    /// at most 1 past the rim.
    virtual void handleInput(float magnitude, Vec2 direction, Vec2 radius);
    /// Called after the finger landed, before its first reading.
    virtual void pressed(const PointerEvent& event) {}
    /// Called after the finger lifted and the stick reset.
    virtual void released() {}
    /// Puts the base's centre on a screen point.
    void moveBaseTo(Vec2 screenPoint);
    /// How many radii a push of length 1 by the keys carries the thumb from the base's centre.
    virtual float keyReach() const { return 1.f; }

    Vec2 input_{0.f};

  private:
    Vec2 constrained(Vec2 offset) const;
    void placeHandle();
    void follow(const PointerEvent& event);
    void letGo();

    static constexpr int kNoFinger = -1;
    static constexpr int kKeysFinger = -2;  // the keys' thumb: never a real finger's id
    int finger_ = kNoFinger;                // the finger that holds the stick
    Vec2 keyPush_{0.f};                     // the push the keys' thumb stands at
};

}  // namespace engine
