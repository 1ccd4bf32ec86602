#pragma once
// A marker that scenes may carry; it has no data and does nothing.

#include "engine/core/TypeRegistry.h"

namespace game {

/// A marker that scenes may carry; it has no data and does nothing.
class GoogleSignin : public engine::Component {
    NW_COMPONENT(GoogleSignin)
};

}  // namespace game
