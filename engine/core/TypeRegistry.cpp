#include "engine/core/TypeRegistry.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <unordered_map>

namespace engine {

namespace {
std::map<std::string, std::unique_ptr<TypeInfo>, std::less<>>& types() {
    static std::map<std::string, std::unique_ptr<TypeInfo>, std::less<>> t;
    return t;
}
// The same classes hashed by name, for find: a scene looks up a class for every component, and
// the sorted map compares a name with eight or so others to find it. Its keys are the map's.
std::unordered_map<std::string_view, const TypeInfo*>& typesByName() {
    static std::unordered_map<std::string_view, const TypeInfo*> t;
    return t;
}
}  // namespace

const FieldInfo* TypeInfo::field(std::string_view n) const {
    for (const FieldInfo& f : fields)
        if (f.name == n) return &f;
    return nullptr;
}

const OperationInfo* TypeInfo::operation(std::string_view n) const {
    for (const OperationInfo& o : operations)
        if (o.name == n) return &o;
    return nullptr;
}

const TypeInfo* TypeRegistry::find(std::string_view name) {
    auto it = typesByName().find(name);
    return it == typesByName().end() ? nullptr : it->second;
}

std::vector<const TypeInfo*> TypeRegistry::all() {
    std::vector<const TypeInfo*> out;
    for (const auto& [name, info] : types()) out.push_back(info.get());
    return out;
}

const TypeInfo& TypeRegistry::add(std::unique_ptr<TypeInfo> info) {
    auto [it, inserted] = types().emplace(info->name, std::move(info));
    if (!inserted) {
        std::fprintf(stderr, "engine: class %s is registered twice\n", it->first.c_str());
        std::abort();
    }
    typesByName().emplace(it->first, it->second.get());
    return *it->second;
}

void Binding::invoke() const {
    Component* c = target.get();
    if (c && operation) operation->call(*c, argument);
}

void Binding::invoke(const OpArg& eventValue) const {
    Component* c = target.get();
    if (!c || !operation) return;
    operation->call(*c, useEventValue ? eventValue : argument);
}

// By index and by copy: a listener may change the list it was called from.
void fire(const EventBindings& event) {
    for (size_t i = 0; i < event.size(); ++i) {
        const Binding b = event[i];
        b.invoke();
    }
}

void fire(const EventBindings& event, const OpArg& eventValue) {
    for (size_t i = 0; i < event.size(); ++i) {
        const Binding b = event[i];
        b.invoke(eventValue);
    }
}

}  // namespace engine
