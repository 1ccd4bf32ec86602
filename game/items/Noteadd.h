#pragma once
// Holder of the number of diary entries unlocked.

#include "engine/core/ClassField.h"
#include "engine/core/TypeRegistry.h"

namespace game {

/// Loads `Addnotes` from "Notes" at creation and writes it back every frame.
class Noteadd : public engine::Component {
    NW_COMPONENT(Noteadd)
  public:
    /// Diary entries unlocked, 0 to 4.
    static inline engine::ClassField<int> Addnotes{0};

    /// Loads the count in the first creation step, so that StoryData's unlock in the second
    /// step lands on the loaded value whatever the order of the two in the scene.
    void awake() override;
    /// Writes the count.
    void update() override;
};

}  // namespace game
