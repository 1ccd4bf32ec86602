#pragma once
// Decides at scene start whether the second padlock is shown.

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace game {

/// Shows padlock2 only once gate 1 is open and while gate 4 is still shut.
class LockerManager : public engine::Component {
    NW_COMPONENT(LockerManager)
  public:
    engine::ObjectRef padlock2;

    /// Shows or hides padlock2 from the stored gate counters.
    void start() override;
};

}  // namespace game
