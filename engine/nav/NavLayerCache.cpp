/*
 * Keeps recently built navigation layers in one process-wide list, so that the same geometry and
 * settings can reuse them. A single mutex guards every access to the list.
 */
#include "engine/nav/NavLayerCache.h"

#include <deque>
#include <mutex>

namespace engine {

namespace {

struct Entry {
    std::vector<float> vertices;
    std::vector<int> triangles;
    NavMeshSettings settings;
    std::shared_ptr<const NavLayers> layers;
};

std::mutex entriesMutex;
std::deque<Entry> entries;  // newest last

}  // namespace

std::shared_ptr<const NavLayers> NavLayerCache::find(const std::vector<float>& vertices,
                                                     const std::vector<int>& triangles,
                                                     const NavMeshSettings& settings) {
    std::lock_guard<std::mutex> lock(entriesMutex);
    // A match needs exact equality of all three inputs; the settings go first, which can spare
    // comparing the long arrays.
    for (const Entry& e : entries)
        if (e.settings == settings && e.triangles == triangles && e.vertices == vertices) return e.layers;
    return nullptr;
}

void NavLayerCache::keep(const std::vector<float>& vertices, const std::vector<int>& triangles,
                         const NavMeshSettings& settings, std::shared_ptr<const NavLayers> layers) {
    std::lock_guard<std::mutex> lock(entriesMutex);
    // Entries leave in the order they were added, however often find returned them; layers already
    // handed out live on through their shared_ptr.
    entries.push_back({vertices, triangles, settings, std::move(layers)});
    while (entries.size() > kKept) entries.pop_front();
}

void NavLayerCache::clear() {
    std::lock_guard<std::mutex> lock(entriesMutex);
    entries.clear();
}

}  // namespace engine
