#pragma once
// Holder of the language index and graphics level (the settings themselves are added later).

#include "engine/core/ClassField.h"
#include "engine/core/TypeRegistry.h"

namespace game {

/// Loads "Lang" and "Graph" at creation and writes them back every frame.
class Datasettings : public engine::Component {
    NW_COMPONENT(Datasettings)
  public:
    /// Graphics level: 0 high, 1 medium, 2 low ("Graph").
    static inline engine::ClassField<int> graphicsindex{0};
    /// Language index: 0 English, 1 Japanese, 2 Chinese, 3 Korean, 4 Russian ("Lang").
    static inline engine::ClassField<int> Language{0};

    /// Loads the values.
    void start() override;
    /// Writes the values.
    void update() override;
};

}  // namespace game
