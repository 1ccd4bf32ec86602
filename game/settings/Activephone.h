#pragma once
// The phone door: entering it moves the story to stage 10.

#include "engine/core/ClassField.h"
#include "engine/core/Component.h"

namespace game {

/// The phone and its door (the phone display comes with the clock and phone).
class Activephone : public engine::Component {
    NW_COMPONENT(Activephone)
  public:
    /// 1 once the phone has been picked up (never stored).
    static inline engine::ClassField<int> signaltoint{0};

    /// Going through the phone door: the story step becomes 10.
    void Entry();
};

}  // namespace game
