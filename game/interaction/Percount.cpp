/*
 * Counts one inspection of its object. Interact marks the object, disables its collider so it is
 * not picked again, and has the Percountmanager recheck its list. AlreadyInteracted follows 0.1
 * seconds later and raises the flag that makes later calls stop early.
 */
#include "game/interaction/Percount.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "game/interaction/Percountmanager.h"

namespace game {

NW_REGISTER(Percount) {
    type.field("isInteracted", &Percount::isInteracted);
    type.field("isInteractedobj", &Percount::isInteractedobj);
    type.operation("Interact", &Percount::Interact);
    type.operation("AlreadyInteracted", &Percount::AlreadyInteracted);
}

void Percount::start() {
    objectManager = world().findFirst<Percountmanager>();
    boxColliders = gameObject().getComponent<engine::BoxCollider>();
    if (boxColliders) boxColliders->setEnabled(true);
}

void Percount::Interact() {
    invoke("AlreadyInteracted", 0.1f);
    if (isInteractedobj) {
        engine::Log::write("Cannot thouch");
        return;
    }
    if (!objectManager) return;
    if (boxColliders) boxColliders->setEnabled(false);
    // Has to be set before CheckInteractions, which reads this flag; otherwise the last object on
    // the list would still look uninspected and the tally would not complete.
    isInteracted = true;
    objectManager->CheckInteractions();
}

void Percount::AlreadyInteracted() {
    isInteractedobj = true;
}

}  // namespace game
