#pragma once
// Holder of the stuffed-toy record, and the toys shown once the toy was given.

#include "engine/core/ClassField.h"
#include "engine/core/Handle.h"
#include "engine/core/TypeRegistry.h"

namespace game {

/// Loads "TOY" at creation; every frame writes `_toyint`, reads it back and shows `_toys`
/// exactly when it is 1.
class Toyghost : public engine::Component {
    NW_COMPONENT(Toyghost)
  public:
    /// The toys shown once the stuffed toy was given.
    engine::ObjectRef _toys;
    /// 1 once the stuffed toy was given back.
    static inline engine::ClassField<int> _toyint{0};

    /// Hides the toys and loads the record.
    void start() override;
    /// Writes the record, reads it back and shows the toys by it.
    void update() override;
};

}  // namespace game
