#pragma once
// Screen markers of the stage-9 camera set; Chaptertwo enables one of the two sets.

#include "engine/core/TypeRegistry.h"

namespace game {

/// Screen markers of the stage-9 camera set (marker behaviour is added later).
class Iphonerecognition : public engine::Component {
    NW_COMPONENT(Iphonerecognition)
};

}  // namespace game
