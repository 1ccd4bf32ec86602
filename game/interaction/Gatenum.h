#pragma once
// The four gate counters, mirrored into the store while a Gatenum runs.

#include "engine/core/ClassField.h"
#include "engine/core/Component.h"

namespace game {

/// Holds how often each gate's code was entered (0: shut).
class Gatenum : public engine::Component {
    NW_COMPONENT(Gatenum)
  public:
    static inline engine::ClassField<int> Gate_1{0};
    static inline engine::ClassField<int> Gate_2{0};
    static inline engine::ClassField<int> Gate_3{0};
    static inline engine::ClassField<int> Gate_4{0};

    /// Loads the counters from the store.
    void start() override;
    /// Writes the counters to the store.
    void update() override;
};

}  // namespace game
