/*
 * Keeps one process-wide list of fields and their reset functions, built on first use so that
 * static fields can register during program start-up.
 */
#include "engine/core/ClassField.h"

#include <vector>

namespace engine {

namespace {
struct Entry {
    void* field;
    ClassFieldRegistry::Resetter reset;
};
std::vector<Entry>& entries() {
    static std::vector<Entry> e;
    return e;
}
}  // namespace

void ClassFieldRegistry::add(void* field, Resetter reset) {
    entries().push_back({field, reset});
}

void ClassFieldRegistry::resetAll() {
    for (const Entry& e : entries()) e.reset(e.field);
}

}  // namespace engine
