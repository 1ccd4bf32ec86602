#pragma once
// The story step: the in-memory twin of the stored progress stage.

#include "engine/core/ClassField.h"
#include "engine/core/TypeRegistry.h"

namespace game {

/// Holds `Story`, loads it at creation and writes it under "Progressing" every frame.
class StoryData : public engine::Component {
    NW_COMPONENT(StoryData)
  public:
    /// The last story step: the steps, and the stages stored, run from 0 to this.
    static constexpr int kLastStep = 12;
    /// The story step, 0 to kLastStep; components raise it or set it.
    static inline engine::ClassField<int> Story{0};

    /// Loads the story step in the first creation step, so every second step sees it.
    void awake() override;
    /// Unlocks the diary entries and update offer of the stage; the holders of those fields
    /// load in their first step, so the unlock lands after them whatever the scene's order.
    void start() override;
    /// Calls Savedata.
    void update() override;
    /// Writes `Story` under "Progressing".
    void Savedata();
    /// Raises `Story` by 1 (bound to buttons or animation events).
    void EventCount();
};

}  // namespace game
