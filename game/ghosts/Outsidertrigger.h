#pragma once
// A zone in which the player cannot peek.

#include "engine/core/ClassField.h"
#include "engine/core/TypeRegistry.h"

namespace game {

class Piecking;

/// `isOutside` is true while the player stands in the zone; the peeking works only while it is false.
class Outsidertrigger : public engine::Component {
    NW_COMPONENT(Outsidertrigger)
  public:
    /// The peeking component that the zone switches off.
    engine::Ref<Piecking> piecking;
    /// True while the player is in the zone.
    static inline engine::ClassField<bool> isOutside{false};

    /// Enables the peeking exactly while `isOutside` is false.
    void update() override;
    /// A "Player" collider came in.
    void onTriggerEnter(engine::GameObject& other) override;
    /// A "Player" collider went out.
    void onTriggerExit(engine::GameObject& other) override;
};

}  // namespace game
