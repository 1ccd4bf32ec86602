/*
 * Decides whether the listed Percount objects have all been inspected and, if so, opens the story
 * panel, raises the story step and logs it. No running count is kept: the list is walked afresh at
 * start and again after an inspection.
 */
#include "game/interaction/Percountmanager.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "game/Counting.h"
#include "game/flow/Storypanel.h"
#include "game/interaction/Percount.h"
#include "game/state/StoryData.h"

namespace game {

NW_REGISTER(Percountmanager) {
    type.field("interactableObjects", &Percountmanager::interactableObjects);
    type.field("allInteracted", &Percountmanager::allInteracted);
}

void Percountmanager::start() {
    storyEvent = world().findFirst<Storypanel>();
    storyData = world().findFirst<StoryData>();
    // Comes after the panel lookup because an empty list passes at once, and storyEvent must be
    // known by then for the panel to open.
    CheckInteractions();
}

void Percountmanager::ReportInteraction(Percount& interactableObject) {
    interactableObject.isInteracted = true;
    CheckInteractions();
}

void Percountmanager::CheckInteractions() {
    allInteracted = true;
    for (const engine::Ref<Percount>& counted : interactableObjects) {
        // An empty reference counts as not inspected, so one such entry holds the tally back.
        if (!counted || !counted->isInteracted) {
            allInteracted = false;
            return;
        }
    }
    if (storyEvent) storyEvent->OpenStorypanel();
    StoryData::Story = Counting::raised(StoryData::Story);
    engine::Log::write(std::to_string(StoryData::Story.get()));
}

}  // namespace game
