#pragma once
// The lost phone of the chapter after the chase and the door it opens: the door's collider
// comes on once the phone has been picked up, and going through it moves the story to 10.

#include "engine/core/ClassField.h"
#include "engine/core/TypeRegistry.h"

namespace engine {
class BoxCollider;
}

namespace game {

/// The phone and its door.
class Activephone : public engine::Component {
    NW_COMPONENT(Activephone)
  public:
    /// The phone, shown while it is still to be found.
    engine::ObjectRef phone;
    /// 1 once the phone has been picked up (never stored).
    static inline engine::ClassField<int> signaltoint{0};
    /// The door's own box collider, taken at creation.
    engine::Ref<engine::BoxCollider> boxcol;

    /// Logs the stage; shows the phone and closes the door by stage and signaltoint.
    void start() override;
    /// The door is usable after the end of the game or once the phone was picked up.
    void update() override;

    /// Going through the phone door: the story step becomes 10.
    void Entry();
};

}  // namespace game
