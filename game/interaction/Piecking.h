#pragma once
// Peeking through a closed door: a touch on the peek area swaps the normal view for the view
// through the door, where a ghost may stand.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine {
class Camera;
class RectTransform;
}  // namespace engine

namespace game {

/// A door that can be peeked through while it is looked at up close.
class Piecking : public engine::Component {
    NW_COMPONENT(Piecking)
  public:
    /// The player's normal-play objects.
    std::vector<engine::ObjectRef> maincharact;
    /// The ghosts that may be seen through the door (at least 2).
    std::vector<engine::ObjectRef> ghost;
    /// The view through the door.
    engine::ObjectRef doorpick;
    /// The peek area.
    engine::Ref<engine::RectTransform> touchArea1;
    /// Shown while the peek is available.
    engine::ObjectRef touchi;
    /// The touch-look control, hidden while peeking.
    engine::ObjectRef touchmanager;
    /// The camera whose view ray decides availability (the main camera when empty).
    engine::Ref<engine::Camera> currentCamera;
    /// Peeking now.
    bool ispicking = false;
    /// The peek is available.
    bool iscontrolable = false;
    /// The last random draw, 0 to 9.
    int Randomizer = 0;
    /// Length of the availability ray.
    float range = 0.f;

    /// Shows the normal view and picks the main camera when none is set.
    void start() override;
    /// Offers the peek while available and works out availability from the view ray.
    void update() override;
    /// Enters or leaves the peek, drawing which ghost shows.
    void Onetime();

  private:
    bool viewRayHitsThisDoor();
};

}  // namespace game
