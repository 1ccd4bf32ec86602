#pragma once
// The scene's tally of counted inspections: once every counted object was inspected, the
// story panel opens and the story step rises.

#include <vector>

#include "engine/core/Component.h"

namespace game {

class Percount;
class Storypanel;
class StoryData;

/// Checks whether every counted object of the scene has been inspected.
class Percountmanager : public engine::Component {
    NW_COMPONENT(Percountmanager)
  public:
    /// The objects that count.
    std::vector<engine::Ref<Percount>> interactableObjects;
    /// Every counted object was inspected at the last check.
    bool allInteracted = false;
    /// The scene's story panel, found at creation.
    engine::Ref<Storypanel> storyEvent;
    /// The scene's story holder, found at creation.
    engine::Ref<StoryData> storyData;

    /// Finds the panel and the holder, then checks the tally (an empty list fires at once).
    void start() override;
    /// Counts the given object and checks the tally.
    void ReportInteraction(Percount& interactableObject);

  private:
    friend class Percount;
    void CheckInteractions();
};

}  // namespace game
