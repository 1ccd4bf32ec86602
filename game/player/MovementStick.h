#pragma once
// The on-screen movement stick with the game's own members: the displacement it hands to the
// player as `difference`, and a floating mode in which the base follows the finger.

#include "engine/core/ClassField.h"
#include "engine/ui/OnScreenStick.h"

namespace game {

/// The movement stick of the HUD; `Look` passes its `difference` on as the walk.
class MovementStick : public engine::OnScreenStick {
    NW_COMPONENT(MovementStick)
  public:
    /// The stick displacement in canvas units; (0, 0) after release.
    engine::Vec2 difference{0.f};
    /// Radius, in stick radii, beyond which the floating stick follows the finger.
    float moveThreshold = 1.f;
    /// Floating mode on or off, for all sticks.
    static inline engine::ClassField<bool> isDynamic{false};

    /// Sets the floating mode (bound in the scene).
    void SetDynamic(bool dynamic);
    /// Makes moveThreshold non-negative; a floating stick starts with its base hidden.
    void start() override;

  protected:
    void handleInput(float magnitude, engine::Vec2 direction, engine::Vec2 radius) override;
    void pressed(const engine::PointerEvent& event) override;
    void released() override;
    /// A floating stick hands on only what lies past its threshold: the keys push one radius past it.
    float keyReach() const override;

  private:
    void showBase(bool shown);
};

}  // namespace game
