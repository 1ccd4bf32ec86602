#pragma once
// Screen markers over the targets of the normal camera set; Chaptertwo enables one of the two sets.

#include "engine/core/TypeRegistry.h"

namespace game {

/// Screen markers over the targets of the normal camera set (marker behaviour is added later).
class MultipleTargetIndicator : public engine::Component {
    NW_COMPONENT(MultipleTargetIndicator)
};

}  // namespace game
