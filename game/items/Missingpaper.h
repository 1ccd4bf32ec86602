#pragma once
// A marker that scenes may carry on a paper; it holds nothing and does nothing.

#include "engine/core/Component.h"

namespace game {

/// No data, no behaviour.
class Missingpaper : public engine::Component {
    NW_COMPONENT(Missingpaper)
};

}  // namespace game
