#pragma once
// dynamic_cast of a component to a class it may or may not be, for the walks that look for one
// class among all of a scene's components (getComponent, findAll). A cast that fails walks the
// bases of the component's class, and in such a walk most casts fail: the classes that are not
// a T are remembered (per thread; a class's bases never change), so that they cost one lookup.

#include <typeinfo>
#include <unordered_set>

#include "engine/core/Component.h"

namespace engine {

template <class T>
T* componentAs(Component* component) {
    thread_local std::unordered_set<const std::type_info*> notT;
    const std::type_info* type = &typeid(*component);
    if (notT.contains(type)) return nullptr;
    T* t = dynamic_cast<T*>(component);
    if (!t) notT.insert(type);
    return t;
}

}  // namespace engine
