#include "engine/core/TypeRegistry.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <unordered_map>

namespace engine {

namespace {
// A class enrolled at program start: its name and the function that describes it on first use.
struct Enrolled {
    std::string_view name;
    const TypeInfo& (*describe)();
};

// Filled during static initialisation, one entry per NW_REGISTER, in no particular order.
std::vector<Enrolled>& enrolled() {
    static std::vector<Enrolled> list;
    return list;
}

// The enrolled classes sorted by name and hashed by name, made at the first lookup, when every
// class of the program has enrolled.
struct Index {
    std::vector<Enrolled> sorted;
    std::unordered_map<std::string_view, const TypeInfo& (*)()> byName;
};

std::atomic<bool>& indexMade() {
    static std::atomic<bool> made{false};
    return made;
}

Index makeIndex() {
    Index index;
    index.sorted = std::move(enrolled());
    std::sort(index.sorted.begin(), index.sorted.end(),
              [](const Enrolled& a, const Enrolled& b) { return a.name < b.name; });
    index.byName.reserve(index.sorted.size());
    for (const Enrolled& e : index.sorted) {
        if (!index.byName.emplace(e.name, e.describe).second) {
            std::fprintf(stderr, "engine: class %.*s is registered twice\n", static_cast<int>(e.name.size()),
                         e.name.data());
            std::abort();
        }
    }
    indexMade() = true;
    return index;
}

const Index& index() {
    static const Index made = makeIndex();
    return made;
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
    const auto& byName = index().byName;
    auto it = byName.find(name);
    return it == byName.end() ? nullptr : &it->second();
}

std::vector<const TypeInfo*> TypeRegistry::all() {
    std::vector<const TypeInfo*> out;
    for (const Enrolled& e : index().sorted) out.push_back(&e.describe());
    return out;
}

bool TypeRegistry::enroll(const char* name, const TypeInfo& (*describe)()) {
    if (indexMade()) {
        std::fprintf(stderr, "engine: class %s is registered after the first lookup\n", name);
        std::abort();
    }
    enrolled().push_back({name, describe});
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
