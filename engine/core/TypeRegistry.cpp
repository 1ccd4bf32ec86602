#include "engine/core/TypeRegistry.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <unordered_map>

namespace engine {

namespace {
using Describe = const TypeInfo& (*)();

// Every enrolled class by name, with the function that describes it on first use: filled during
// static initialisation, one entry per NW_REGISTER, and only read after. A lookup made by another
// static initialiser answers for the classes enrolled so far.
std::unordered_map<std::string_view, Describe>& enrolled() {
    static std::unordered_map<std::string_view, Describe> byName = [] {
        std::unordered_map<std::string_view, Describe> map;
        map.reserve(256);  // room for the game's classes without growing at start
        return map;
    }();
    return byName;
}

// Owns every description made.
std::mutex& describedMutex() {
    static std::mutex m;
    return m;
}
std::vector<std::unique_ptr<TypeInfo>>& described() {
    static std::vector<std::unique_ptr<TypeInfo>> list;
    return list;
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
    const auto& byName = enrolled();
    auto it = byName.find(name);
    return it == byName.end() ? nullptr : &it->second();
}

std::vector<const TypeInfo*> TypeRegistry::all() {
    std::vector<std::pair<std::string_view, Describe>> sorted(enrolled().begin(), enrolled().end());
    std::sort(sorted.begin(), sorted.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<const TypeInfo*> out;
    out.reserve(sorted.size());
    for (const auto& [name, describe] : sorted) out.push_back(&describe());
    return out;
}

bool TypeRegistry::enroll(const char* name, Describe describe) {
    if (!enrolled().emplace(name, describe).second) {
        std::fprintf(stderr, "engine: class %s is registered twice\n", name);
        std::abort();
    }
    return true;
}

const TypeInfo& TypeRegistry::add(std::unique_ptr<TypeInfo> info) {
    std::lock_guard lock(describedMutex());
    described().push_back(std::move(info));
    return *described().back();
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
