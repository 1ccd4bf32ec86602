/*
 * Switches objects through set, where each call resolves its reference anew. Both showOnly forms
 * clear the whole list before showing anything, so an object listed twice still ends up shown when
 * either of its entries is chosen.
 */
#include "game/Visibility.h"

#include "engine/core/GameObject.h"

namespace game {

void Visibility::set(const engine::ObjectRef& object, bool shown) {
    if (engine::GameObject* o = object.get()) o->setActive(shown);
}

void Visibility::setAll(const std::vector<engine::ObjectRef>& objects, bool shown) {
    for (const engine::ObjectRef& o : objects) set(o, shown);
}

void Visibility::showOnly(const std::vector<engine::ObjectRef>& objects, int k) {
    setAll(objects, false);
    if (k >= 0 && k < static_cast<int>(objects.size())) set(objects[static_cast<size_t>(k)], true);
}

void Visibility::showOnly(const std::vector<engine::ObjectRef>& objects, int a, int b) {
    setAll(objects, false);
    for (int k : {a, b})
        if (k >= 0 && k < static_cast<int>(objects.size())) set(objects[static_cast<size_t>(k)], true);
}

}  // namespace game
