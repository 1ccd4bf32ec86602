#pragma once
// Holder of the stuffed-toy record (the ghost's behaviour is added later).

#include "engine/core/ClassField.h"
#include "engine/core/TypeRegistry.h"

namespace game {

/// Loads "TOY" at creation; every frame writes `_toyint` and reads it back.
class Toyghost : public engine::Component {
    NW_COMPONENT(Toyghost)
  public:
    /// 1 once the stuffed toy was given back.
    static inline engine::ClassField<int> _toyint{0};

    /// Loads the record.
    void start() override;
    /// Writes the record, then reads it back.
    void update() override;
};

}  // namespace game
