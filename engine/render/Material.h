#pragma once
// A surface look: a name (the asset's) and a colour.

#include "engine/core/Asset.h"
#include "engine/core/Math.h"

namespace engine {

/// A material that renderers show.
class Material : public Asset {
    NW_ASSET(Material)
  public:
    Color color;
};

}  // namespace engine
