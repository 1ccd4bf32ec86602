#pragma once
// Holder of the disk count and the in-game update flags.

#include "engine/core/ClassField.h"
#include "engine/core/TypeRegistry.h"

namespace game {

/// Loads the disk count and update flags at creation and writes them back every frame.
class Datamanager : public engine::Component {
    NW_COMPONENT(Datamanager)
  public:
    /// 1 once the in-game update has been installed ("Updt").
    static inline engine::ClassField<int> Done{0};
    /// Collectable disks found, 0 to 10 ("Disk").
    static inline engine::ClassField<int> collecteddisk{0};
    /// 1 makes the update's text visible ("SourceUpdate").
    static inline engine::ClassField<int> newupdates{0};
    /// Carried through ("Noup").
    static inline engine::ClassField<int> Noupdate{0};
    /// 0 nothing offered, 1 update offered ("APK").
    static inline engine::ClassField<int> newapk{0};

    /// Loads the values in the first creation step (StoryData unlocks the offer in the second).
    void awake() override;
    /// Writes the values.
    void update() override;
};

}  // namespace game
