#pragma once
// A drawer that slides between its closed and open positions, one timed transition at a time.

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Routine.h"

namespace game {

/// Slides towards the wanted state; the look probe flips `isOpen`.
class Drawer : public engine::Component {
    NW_COMPONENT(Drawer)
  public:
    /// World offset of the closed position from the start position.
    engine::Vec3 closedOffset{0.f, 0.f, 0.f};
    /// World offset of the open position from the start position.
    engine::Vec3 openOffset{1.f, 0.f, 0.f};
    /// Seconds per transition.
    float transitionDuration = 1.f;
    /// Positions computed at creation.
    engine::Vec3 initialPosition{0.f};
    engine::Vec3 closedPosition{0.f};
    engine::Vec3 openPosition{0.f};
    /// The wanted state.
    bool isOpen = false;
    /// True while a transition runs.
    bool isTransitioning = false;

    /// Computes both positions and places the drawer at the wanted one.
    void start() override;
    /// Starts a transition towards the wanted state when none runs.
    void update() override;
    /// Back on after its object was switched off: the transition that deactivation stopped
    /// is no longer running, so the next one may start.
    void onEnable() override;

  private:
    engine::RoutineId transition_ = 0;
    engine::Routine TransitionTo(engine::Vec3 targetPosition);
};

}  // namespace game
