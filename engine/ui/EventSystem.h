#pragma once
// Turns touches into UI events: a touch that lands presses the topmost interactable
// button, slider or pointer target under it; its moves drag that target; lifting it clicks
// the button it is still on, unless something that takes taps has come over it.

#include <optional>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/core/System.h"
#include "engine/ui/ScreenRect.h"

namespace engine {

class Button;
class GameObject;
class Input;
class PointerEvents;
class Slider;
class World;

/// The UI event service. Runs in the Input phase, after the touches are sampled.
class EventSystem : public System {
  public:
    /// The EventSystem of the World, added if it has none yet (add it before the first frame).
    static EventSystem& of(World& world);

    /// The topmost object under a screen point that takes taps now (visible, interactable), or null.
    GameObject* topmostTargetAt(const World& world, Vec2 screenPoint) const;
    /// True when a tap at a screen point would land on the object: it, or an element inside it,
    /// is the topmost target there (nothing drawn over it takes the tap first).
    bool tapReaches(const World& world, const GameObject& object, Vec2 screenPoint) const;
    /// The screen rectangle of an object's UI element, or nothing when it has no RectTransform.
    static std::optional<ScreenRect> screenRectOf(const GameObject& object);
    /// True when the object would take a tap: active, with an enabled and interactable
    /// button, slider, pointer target or tap target image, and a rectangle.
    static bool takesTaps(const GameObject& object);
    /// Taps the centre of the object's element (it lands next frame). False when the object is
    /// hidden, has no rectangle or takes no taps; the tap then is not made.
    bool press(World& world, GameObject& object);

    PhaseSet phases() const override { return phaseBit(FramePhase::Input); }
    void onPhase(FramePhase phase, World& world) override;
    void onSceneUnload(World& world) override { pressed_.clear(); }

  private:
    struct Press {
        int fingerId;
        ObjectRef target;
    };
    void dispatch(const Input& input, World& world);
    void pointerDown(World& world, int fingerId, Vec2 at);
    void pointerMoved(const Press& press, int fingerId, Vec2 at);
    void pointerUp(World& world, const Press& press, int fingerId, Vec2 at);
    static void dragSlider(Slider& slider, Vec2 at);

    std::vector<Press> pressed_;
    mutable std::vector<GameObject*> order_;  // reused buffer: objects in drawing order
};

}  // namespace engine
