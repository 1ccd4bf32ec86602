#pragma once
// The awakening door of stage 4: raises the story and, 5 seconds later, starts the cinematic.

#include "engine/core/TypeRegistry.h"

namespace game {

class Disableall;
class VideoScenematic;

/// Sits on the open-close door used at stage 4.
class Awakeningtrigger : public engine::Component {
    NW_COMPONENT(Awakeningtrigger)
  public:
    /// Set by the look probe when the door is used at stage 4 (not read here).
    bool isGoingscenematic = false;
    /// Camera object of the cinematic.
    engine::ObjectRef cinematiccam;
    /// The cinematic to arm.
    engine::Ref<VideoScenematic> videoScenematic;
    /// Objects switched off when the cinematic starts.
    engine::Ref<Disableall> disables;

    /// Hides the cinematic camera.
    void start() override;
    /// At stored stage 4: raises `Story`, schedules PlayScenematic after 5 s and logs the step.
    void Goingplay();
    /// Switches the scene off and starts the cinematic.
    void PlayScenematic();
};

}  // namespace game
