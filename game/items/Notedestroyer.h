#pragma once
// A paper note that disappears once the stored paper count has reached its place.

#include "engine/core/Component.h"

namespace game {

/// Removes its paper at creation when "Paper" says it was already found.
class Notedestroyer : public engine::Component {
    NW_COMPONENT(Notedestroyer)
  public:
    /// The place of this paper in the order of finding, 1 to 5.
    int IDnotes = 0;

    /// Removes the paper when the stored count has reached IDnotes.
    void start() override;
};

}  // namespace game
