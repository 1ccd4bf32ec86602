/*
 * Plays the ending at the last door as a chain of delayed calls. Openlast sets the story step and
 * arms the end trigger, Release follows 2 seconds later, and Isrelease clears the text 5 seconds
 * after that, about 7 seconds after the opening.
 */
#include "game/interaction/Enddoor.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/Label.h"
#include "game/Texts.h"
#include "game/flow/Endtrigger.h"
#include "game/ghosts/Moveforward.h"
#include "game/state/Store.h"
#include "game/state/StoryData.h"

namespace game {

NW_REGISTER(Enddoor) {
    type.field("mist", &Enddoor::mist);
    type.field("textfreed", &Enddoor::textfreed);
    type.operation("Openlast", &Enddoor::Openlast);
    type.operation("Release", &Enddoor::Release);
    type.operation("Isrelease", &Enddoor::Isrelease);
}

void Enddoor::Openlast() {
    engine::Log::write(std::to_string(StoryData::Story.get()));
    StoryData::Story = 8;
    Endtrigger::Activetrigger = true;
    // The name is that of an operation registered above; renaming one means renaming the other.
    invoke("Release", 2.f);
}

void Enddoor::Release() {
    if (mist) mist->isnowfree = true;
    Texts::write(textfreed.get(), Texts::FreedHim, Store::language(world()));
    invoke("Isrelease", 5.f);
}

void Enddoor::Isrelease() {
    if (textfreed) textfreed->text.clear();
}

}  // namespace game
