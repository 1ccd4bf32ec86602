/*
 * Each pick-up operation writes one Inventory count and then destroys the object that carries the
 * component. Tools, keys and the toy are set to 1, so taking one again changes nothing, while
 * papers go through Counting::raised. None of the operations reads ItemID, so whoever calls must
 * choose the one that matches the object.
 */
#include "game/items/Items.h"

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "game/Counting.h"
#include "game/items/Inventory.h"

namespace game {

NW_REGISTER(Items) {
    type.field("ItemID", &Items::ItemID);
    type.operation("GetCrobar", &Items::GetCrobar);
    type.operation("Getmasterkey_2", &Items::Getmasterkey_2);
    type.operation("GetMasterkey", &Items::GetMasterkey);
    type.operation("GetPaper", &Items::GetPaper);
    type.operation("GetMasterkey_3", &Items::GetMasterkey_3);
    type.operation("GetTeddy", &Items::GetTeddy);
}

void Items::removeSelf() {
    world().destroy(gameObject());
}

void Items::GetCrobar() {
    Inventory::Crobar = 1;
    removeSelf();
}

void Items::Getmasterkey_2() {
    Inventory::masterky_2 = 1;
    removeSelf();
}

void Items::GetMasterkey() {
    Inventory::masterkey = 1;
    removeSelf();
}

void Items::GetPaper() {
    Inventory::Paperfound = Counting::raised(Inventory::Paperfound);
    removeSelf();
}

void Items::GetMasterkey_3() {
    Inventory::masterky_3 = 1;
    removeSelf();
}

void Items::GetTeddy() {
    Inventory::Teddy = 1;
    removeSelf();
}

}  // namespace game
