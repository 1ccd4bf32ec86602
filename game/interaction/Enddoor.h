#pragma once
// The last exit door: opening it frees the mist and says so for a few seconds.

#include "engine/core/Component.h"

namespace engine {
class Label;
}

namespace game {

class Moveforward;

/// Sets stage 8, arms the end trigger, then releases the mist 2 seconds later.
class Enddoor : public engine::Component {
    NW_COMPONENT(Enddoor)
  public:
    /// The mist that drifts away once freed.
    engine::Ref<Moveforward> mist;
    /// Shows "I've freed him!" while the mist drifts.
    engine::Ref<engine::Label> textfreed;

    /// Logs the story step, sets it to 8, arms the end trigger and schedules Release.
    void Openlast();
    /// Frees the mist, shows the text and schedules Isrelease.
    void Release();
    /// Clears the text.
    void Isrelease();
};

}  // namespace game
