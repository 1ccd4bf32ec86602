#pragma once
// The list of graphics quality levels and the one in use.

#include <string>
#include <vector>

#include "engine/core/System.h"

namespace engine {

class World;

/// Quality levels by index; index 0 is the lowest.
class QualitySettings : public System {
  public:
    /// Holds settings only: the frame never calls it.
    PhaseSet phases() const override { return 0; }
    /// The QualitySettings of the World, added if it has none yet (add it before the first frame).
    static QualitySettings& of(World& world);

    /// Names of the levels (six by default, "Very Low" to "Ultra").
    std::vector<std::string> names{"Very Low", "Low", "Medium", "High", "Very High", "Ultra"};

    /// The level in use.
    int qualityLevel() const { return level_; }
    /// Selects a level; false (and no change) for an index outside the list.
    bool setQualityLevel(int index);

  private:
    int level_ = 5;
};

}  // namespace engine
