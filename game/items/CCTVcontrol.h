#pragma once
// The CCTV cameras: how many are installed and whether one is in the player's hands.

#include "engine/core/ClassField.h"
#include "engine/core/Component.h"

namespace game {

/// The CCTV controller (its app and views come with the CCTV cameras).
class CCTVcontrol : public engine::Component {
    NW_COMPONENT(CCTVcontrol)
  public:
    /// Cameras installed, 0 to 4.
    static inline engine::ClassField<int> completedCCTV{0};
    /// 1 while a camera is in the player's hands, else 0 (never stored).
    static inline engine::ClassField<int> Addcctv{0};
};

}  // namespace game
