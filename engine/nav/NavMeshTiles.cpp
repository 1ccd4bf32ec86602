#include "engine/nav/NavMeshTiles.h"

#include <DetourCommon.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <DetourTileCache.h>
#include <DetourTileCacheBuilder.h>
#include <Recast.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/core/Log.h"
#include "engine/nav/NavLayerCache.h"
#include "engine/nav/NavLayerFile.h"
#include "engine/nav/NavMesh.h"

namespace engine {

namespace {

constexpr unsigned short kWalkableFlag = 1;
// Layers a tile may hold (floors above one another).
constexpr int kLayersPerTile = 4;

// Layers are kept as they are: small scenes need no compression.
struct PlainCompressor : dtTileCacheCompressor {
    int maxCompressedSize(const int bufferSize) override { return bufferSize; }
    dtStatus compress(const unsigned char* buffer, const int bufferSize, unsigned char* compressed,
                      const int maxCompressedSize, int* compressedSize) override {
        if (bufferSize > maxCompressedSize) return DT_FAILURE | DT_BUFFER_TOO_SMALL;
        std::memcpy(compressed, buffer, static_cast<size_t>(bufferSize));
        *compressedSize = bufferSize;
        return DT_SUCCESS;
    }
    dtStatus decompress(const unsigned char* compressed, const int compressedSize, unsigned char* buffer,
                        const int maxBufferSize, int* bufferSize) override {
        if (compressedSize > maxBufferSize) return DT_FAILURE | DT_BUFFER_TOO_SMALL;
        std::memcpy(buffer, compressed, static_cast<size_t>(compressedSize));
        *bufferSize = compressedSize;
        return DT_SUCCESS;
    }
};

// Walkable polygons get the flag the query filter asks for.
struct WalkableFlags : dtTileCacheMeshProcess {
    void process(dtNavMeshCreateParams* params, unsigned char* polyAreas,
                 unsigned short* polyFlags) override {
        for (int i = 0; i < params->polyCount; ++i)
            polyFlags[i] = polyAreas[i] == DT_TILECACHE_WALKABLE_AREA ? kWalkableFlag : 0;
    }
};

struct RecastDeleter {
    void operator()(rcHeightfield* p) const { rcFreeHeightField(p); }
    void operator()(rcCompactHeightfield* p) const { rcFreeCompactHeightfield(p); }
    void operator()(rcHeightfieldLayerSet* p) const { rcFreeHeightfieldLayerSet(p); }
};
template <class T>
using RecastPtr = std::unique_ptr<T, RecastDeleter>;

int nextPowerOfTwo(int v) {
    int p = 1;
    while (p < v) p <<= 1;
    return p;
}

int log2Floor(int v) {
    int r = 0;
    while (v > 1) {
        v >>= 1;
        ++r;
    }
    return r;
}

bool anyPolygon(const dtNavMesh& mesh) {
    for (int i = 0; i < mesh.getMaxTiles(); ++i) {
        const dtMeshTile* tile = mesh.getTile(i);
        if (tile && tile->header && tile->header->polyCount > 0) return true;
    }
    return false;
}

// How the level is cut into tiles. A level of at most kSingleTileCells a side is one tile of
// just its size: two tiles and their borders would cost more to build than the one. A larger
// level is cut into as few tiles of at most kTileCells a side as cover it, all of one size.
struct TileGrid {
    int tilesX = 1, tilesZ = 1;
    int cellsX = 1, cellsZ = 1;  ///< a tile's size in cells, without its border
};

TileGrid tileGrid(int gridWidth, int gridHeight) {
    gridWidth = std::max(gridWidth, 1);
    gridHeight = std::max(gridHeight, 1);
    const bool single =
        gridWidth <= NavMeshTiles::kSingleTileCells && gridHeight <= NavMeshTiles::kSingleTileCells;
    auto split = [single](int cells, int& tiles, int& size) {
        tiles = single ? 1 : (cells + NavMeshTiles::kTileCells - 1) / NavMeshTiles::kTileCells;
        size = (cells + tiles - 1) / tiles;
    };
    TileGrid grid;
    split(gridWidth, grid.tilesX, grid.cellsX);
    split(gridHeight, grid.tilesZ, grid.cellsZ);
    return grid;
}

// Recast's settings for one tile with its border.
rcConfig tileConfig(const NavMeshSettings& s, const TileGrid& grid) {
    rcConfig cfg{};
    cfg.cs = std::max(s.cellSize, 0.01f);
    cfg.ch = std::max(s.cellHeight, 0.01f);
    cfg.walkableSlopeAngle = std::clamp(s.maxSlope, 0.f, 89.f);
    cfg.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / cfg.ch));
    cfg.walkableClimb = static_cast<int>(std::floor(s.maxClimb / cfg.ch));
    cfg.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / cfg.cs));
    cfg.maxEdgeLen = static_cast<int>(12.f / cfg.cs);
    cfg.maxSimplificationError = 1.3f;
    cfg.minRegionArea = 8 * 8;
    cfg.mergeRegionArea = 20 * 20;
    cfg.maxVertsPerPoly = 6;
    cfg.tileSize = std::max(grid.cellsX, grid.cellsZ);
    cfg.borderSize = cfg.walkableRadius + 3;
    cfg.width = grid.cellsX + cfg.borderSize * 2;
    cfg.height = grid.cellsZ + cfg.borderSize * 2;
    return cfg;
}

}  // namespace

struct NavMeshTiles::Parts {
    PlainCompressor compressor;
    dtTileCacheAlloc allocator;
    WalkableFlags flags;
    dtTileCache* cache = nullptr;
    ~Parts() { dtFreeTileCache(cache); }
};

void NavMeshTiles::MeshDeleter::operator()(dtNavMesh* mesh) const {
    dtFreeNavMesh(mesh);
}

NavMeshTiles::NavMeshTiles() = default;
NavMeshTiles::~NavMeshTiles() {
    parts_.reset();  // the cache before the mesh it built
}

namespace {

// Voxelises the triangles over one tile (with its border) into the layers the cache takes.
bool buildTileLayers(dtTileCacheCompressor& compressor, rcConfig cfg, const TileGrid& grid, const float* bmin,
                     const float* bmax, int tx, int ty, const std::vector<float>& v,
                     const std::vector<int>& t, const std::vector<unsigned char>& walkable, NavLayers& out) {
    rcContext ctx(false);
    const float tileX = static_cast<float>(grid.cellsX) * cfg.cs,
                tileZ = static_cast<float>(grid.cellsZ) * cfg.cs;
    const float border = static_cast<float>(cfg.borderSize) * cfg.cs;
    rcVcopy(cfg.bmin, bmin);
    rcVcopy(cfg.bmax, bmax);
    cfg.bmin[0] = bmin[0] + static_cast<float>(tx) * tileX - border;
    cfg.bmin[2] = bmin[2] + static_cast<float>(ty) * tileZ - border;
    cfg.bmax[0] = bmin[0] + static_cast<float>(tx + 1) * tileX + border;
    cfg.bmax[2] = bmin[2] + static_cast<float>(ty + 1) * tileZ + border;

    RecastPtr<rcHeightfield> solid(rcAllocHeightfield());
    if (!solid ||
        !rcCreateHeightfield(&ctx, *solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch))
        return false;
    const int nv = static_cast<int>(v.size() / 3), nt = static_cast<int>(t.size() / 3);
    if (!rcRasterizeTriangles(&ctx, v.data(), nv, t.data(), walkable.data(), nt, *solid, cfg.walkableClimb))
        return false;
    rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *solid);
    rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid);
    rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *solid);
    RecastPtr<rcCompactHeightfield> field(rcAllocCompactHeightfield());
    if (!field || !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid, *field))
        return false;
    if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, *field)) return false;
    RecastPtr<rcHeightfieldLayerSet> layers(rcAllocHeightfieldLayerSet());
    if (!layers || !rcBuildHeightfieldLayers(&ctx, *field, cfg.borderSize, cfg.walkableHeight, *layers))
        return false;
    for (int i = 0; i < std::min(layers->nlayers, kLayersPerTile); ++i) {
        const rcHeightfieldLayer& layer = layers->layers[i];
        dtTileCacheLayerHeader header{};
        header.magic = DT_TILECACHE_MAGIC;
        header.version = DT_TILECACHE_VERSION;
        header.tx = tx;
        header.ty = ty;
        header.tlayer = i;
        dtVcopy(header.bmin, layer.bmin);
        dtVcopy(header.bmax, layer.bmax);
        header.width = static_cast<unsigned char>(layer.width);
        header.height = static_cast<unsigned char>(layer.height);
        header.minx = static_cast<unsigned char>(layer.minx);
        header.maxx = static_cast<unsigned char>(layer.maxx);
        header.miny = static_cast<unsigned char>(layer.miny);
        header.maxy = static_cast<unsigned char>(layer.maxy);
        header.hmin = static_cast<unsigned short>(layer.hmin);
        header.hmax = static_cast<unsigned short>(layer.hmax);
        unsigned char* data = nullptr;
        int size = 0;
        if (dtStatusFailed(dtBuildTileCacheLayer(&compressor, &header, layer.heights, layer.areas, layer.cons,
                                                 &data, &size)))
            return false;
        out.add(data, static_cast<size_t>(size));
        dtFree(data);
    }
    return true;
}

// Voxelises every tile of the level.
std::shared_ptr<const NavLayers> buildLayers(dtTileCacheCompressor& compressor, const rcConfig& cfg,
                                             const TileGrid& grid, const float* bmin, const float* bmax,
                                             const std::vector<float>& v, const std::vector<int>& t) {
    // Which triangles are walkable does not depend on the tile: marked once for all of them.
    rcContext ctx(false);
    const int nv = static_cast<int>(v.size() / 3), nt = static_cast<int>(t.size() / 3);
    std::vector<unsigned char> walkable(static_cast<size_t>(nt), RC_NULL_AREA);
    rcMarkWalkableTriangles(&ctx, cfg.walkableSlopeAngle, v.data(), nv, t.data(), nt, walkable.data());
    auto layers = std::make_shared<NavLayers>();
    for (int ty = 0; ty < grid.tilesZ; ++ty)
        for (int tx = 0; tx < grid.tilesX; ++tx)
            if (!buildTileLayers(compressor, cfg, grid, bmin, bmax, tx, ty, v, t, walkable, *layers))
                return nullptr;
    return layers;
}

// Hands a copy of each layer to the tile cache, which frees it with the cache.
bool addLayers(dtTileCache& cache, const NavLayers& layers) {
    for (const NavLayers::Layer& layer : layers.layers) {
        const int size = static_cast<int>(layer.size);
        auto* data = static_cast<unsigned char*>(dtAlloc(layer.size, DT_ALLOC_PERM));
        if (!data) return false;
        std::memcpy(data, layers.data(layer), layer.size);
        if (dtStatusFailed(cache.addTile(data, size, DT_COMPRESSEDTILE_FREE_DATA, nullptr))) {
            dtFree(data);
            return false;
        }
    }
    return true;
}

}  // namespace

struct NavMeshTiles::Layout {
    float bmin[3] = {}, bmax[3] = {};
    TileGrid grid;
    rcConfig cfg{};
    int maxTiles = 0;
    int tileBits = 0;
};

namespace {

using Layout = NavMeshTiles::Layout;

bool layOut(const std::vector<float>& vertices, const std::vector<int>& triangles,
            const NavMeshSettings& settings, Layout& out, std::string& error) {
    if (vertices.empty() || triangles.empty()) {
        error = "no walkable geometry";
        return false;
    }
    rcCalcBounds(vertices.data(), static_cast<int>(vertices.size() / 3), out.bmin, out.bmax);
    int gridWidth = 0, gridHeight = 0;
    rcCalcGridSize(out.bmin, out.bmax, std::max(settings.cellSize, 0.01f), &gridWidth, &gridHeight);
    out.grid = tileGrid(gridWidth, gridHeight);
    out.cfg = tileConfig(settings, out.grid);
    out.maxTiles = out.grid.tilesX * out.grid.tilesZ * kLayersPerTile;
    // Detour packs a tile and a polygon into 22 bits of a reference (after the salt).
    out.tileBits = log2Floor(nextPowerOfTwo(out.maxTiles));
    if (out.tileBits > 14) {
        error = "the walkable area is too large for its cell size";
        return false;
    }
    return true;
}

// True when a layer's header is the one the voxeliser writes for its tile: the tile within the
// grid, the grid's size in cells, and the tile's own place (a bound that is no number is never
// near one).
bool headerFits(const dtTileCacheLayerHeader& h, const Layout& layout) {
    const TileGrid& grid = layout.grid;
    if (h.magic != DT_TILECACHE_MAGIC || h.version != DT_TILECACHE_VERSION) return false;
    if (h.tx < 0 || h.tx >= grid.tilesX || h.ty < 0 || h.ty >= grid.tilesZ || h.tlayer < 0 ||
        h.tlayer >= kLayersPerTile)
        return false;
    if (h.width != grid.cellsX || h.height != grid.cellsZ || h.minx > h.maxx || h.maxx >= h.width ||
        h.miny > h.maxy || h.maxy >= h.height || h.hmin > h.hmax)
        return false;
    const float cs = layout.cfg.cs, ch = layout.cfg.ch;
    // No floor above the level's highest point and an agent's height.
    const float levelHeight = layout.bmax[1] - layout.bmin[1];
    if (static_cast<float>(h.hmax) * ch >
        levelHeight + static_cast<float>(layout.cfg.walkableHeight + 1) * ch)
        return false;
    const float x = layout.bmin[0] + static_cast<float>(h.tx * grid.cellsX) * cs;
    const float z = layout.bmin[2] + static_cast<float>(h.ty * grid.cellsZ) * cs;
    const float expected[6] = {x,
                               layout.bmin[1] + static_cast<float>(h.hmin) * ch,
                               z,
                               x + static_cast<float>(grid.cellsX) * cs,
                               layout.bmin[1] + static_cast<float>(h.hmax) * ch,
                               z + static_cast<float>(grid.cellsZ) * cs};
    const float bounds[6] = {h.bmin[0], h.bmin[1], h.bmin[2], h.bmax[0], h.bmax[1], h.bmax[2]};
    for (int i = 0; i < 6; ++i) {
        const float tolerance = (i % 3 == 1 ? ch : cs) * 0.5f;
        if (!(std::fabs(bounds[i] - expected[i]) <= tolerance)) return false;
    }
    return true;
}

// True when a layer's cells (heights, then areas, then connections, a byte per cell each) are
// ones the voxeliser writes: walkable or not, and no connection leading out of the grid (Detour
// follows one without looking and reads past the layer).
bool cellsFit(const unsigned char* cells, int width, int height) {
    const size_t count = static_cast<size_t>(width) * static_cast<size_t>(height);
    const unsigned char* areas = cells + count;
    const unsigned char* cons = areas + count;
    for (int z = 0; z < height; ++z)
        for (int x = 0; x < width; ++x) {
            const size_t i = static_cast<size_t>(z) * static_cast<size_t>(width) + static_cast<size_t>(x);
            if (areas[i] != DT_TILECACHE_NULL_AREA && areas[i] != DT_TILECACHE_WALKABLE_AREA) return false;
            // A connection bit a direction: -x, +z, +x, -z.
            const unsigned leaving = (x == 0 ? 1u : 0u) | (z == height - 1 ? 2u : 0u) |
                                     (x == width - 1 ? 4u : 0u) | (z == 0 ? 8u : 0u);
            if (cons[i] & leaving) return false;
        }
    return true;
}

// True when every layer is one the tile cache can take for this layout, as the voxeliser makes
// them: its header that of its tile, its size that of its cells, its cells sound, no tile layer
// twice.
bool layersFit(const NavLayers& layers, const Layout& layout) {
    const TileGrid& grid = layout.grid;
    const size_t headerSize = static_cast<size_t>(dtAlign4(sizeof(dtTileCacheLayerHeader)));
    const size_t cellBytes = static_cast<size_t>(grid.cellsX) * static_cast<size_t>(grid.cellsZ) * 3;
    std::vector<bool> seen(static_cast<size_t>(layout.maxTiles), false);
    for (const NavLayers::Layer& layer : layers.layers) {
        if (layer.size != headerSize + cellBytes) return false;
        dtTileCacheLayerHeader h;
        std::memcpy(&h, layers.data(layer), sizeof h);
        if (!headerFits(h, layout) || !cellsFit(layers.data(layer) + headerSize, h.width, h.height))
            return false;
        const size_t slot = static_cast<size_t>((h.ty * grid.tilesX + h.tx) * kLayersPerTile + h.tlayer);
        if (seen[slot]) return false;
        seen[slot] = true;
    }
    return true;
}

// Says in the log that the key's file in folder was not used, and why.
void logRefused(const std::filesystem::path& folder, const std::vector<float>& vertices,
                const std::vector<int>& triangles, const NavMeshSettings& settings,
                const std::string& problem) {
    Log::write("navigation layers " +
               (folder / NavLayerFile::fileName(vertices, triangles, settings)).string() + " " + problem +
               ": voxelised at load instead");
}

// The layers baked into the key's file in folder, when it is there and fits; a file there that
// does not is said in the log once and left alone.
std::shared_ptr<const NavLayers> bakedLayers(const std::filesystem::path& folder,
                                             const std::vector<float>& vertices,
                                             const std::vector<int>& triangles,
                                             const NavMeshSettings& settings, const Layout& layout) {
    NavLayerFile::ReadResult read = NavLayerFile::read(folder, vertices, triangles, settings);
    if (read.layers && !layersFit(*read.layers, layout)) {
        read.layers.reset();
        read.problem = "holds layers that do not fit its scene";
    }
    if (!read.problem.empty()) logRefused(folder, vertices, triangles, settings, read.problem);
    return read.layers;
}

// Voxelises every tile of a laid-out level now; null and a reason when it cannot be.
std::shared_ptr<const NavLayers> voxeliseLaidOut(const Layout& layout, const std::vector<float>& vertices,
                                                 const std::vector<int>& triangles, std::string& error) {
    PlainCompressor compressor;
    auto layers =
        buildLayers(compressor, layout.cfg, layout.grid, layout.bmin, layout.bmax, vertices, triangles);
    if (!layers) error = "the walkable area could not be voxelised";
    return layers;
}

}  // namespace

std::shared_ptr<const NavLayers> NavMeshTiles::voxelise(const std::vector<float>& vertices,
                                                        const std::vector<int>& triangles,
                                                        const NavMeshSettings& settings, std::string& error) {
    Layout layout;
    if (!layOut(vertices, triangles, settings, layout, error)) return nullptr;
    return voxeliseLaidOut(layout, vertices, triangles, error);
}

bool NavMeshTiles::build(const std::vector<float>& vertices, const std::vector<int>& triangles,
                         const NavMeshSettings& settings, std::string& error,
                         const std::filesystem::path& layerFolder) {
    parts_.reset();
    mesh_.reset();
    Layout layout;
    if (!layOut(vertices, triangles, settings, layout, error)) return false;
    // Layers left by an earlier build in this process, else baked into a file of the folder (kept
    // once polygons were made of them), else voxelised now (and kept).
    std::shared_ptr<const NavLayers> layers = NavLayerCache::find(vertices, triangles, settings);
    if (!layers && !layerFolder.empty()) {
        if (std::shared_ptr<const NavLayers> baked =
                bakedLayers(layerFolder, vertices, triangles, settings, layout)) {
            if (buildFrom(*baked, layout, settings, error)) {
                NavLayerCache::keep(vertices, triangles, settings, std::move(baked));
                return true;
            }
            logRefused(layerFolder, vertices, triangles, settings, "holds layers no polygons come of");
        }
    }
    if (!layers) {
        layers = voxeliseLaidOut(layout, vertices, triangles, error);
        if (!layers) return false;
        NavLayerCache::keep(vertices, triangles, settings, layers);
    }
    return buildFrom(*layers, layout, settings, error);
}

bool NavMeshTiles::buildFrom(const NavLayers& layers, const Layout& layout, const NavMeshSettings& settings,
                             std::string& error) {
    const TileGrid& grid = layout.grid;
    const rcConfig& cfg = layout.cfg;

    auto parts = std::make_unique<Parts>();
    dtTileCacheParams cacheParams{};
    dtVcopy(cacheParams.orig, layout.bmin);
    cacheParams.cs = cfg.cs;
    cacheParams.ch = cfg.ch;
    cacheParams.width = grid.cellsX;
    cacheParams.height = grid.cellsZ;
    cacheParams.walkableHeight = settings.agentHeight;
    cacheParams.walkableRadius = settings.agentRadius;
    cacheParams.walkableClimb = settings.maxClimb;
    cacheParams.maxSimplificationError = cfg.maxSimplificationError;
    cacheParams.maxTiles = layout.maxTiles;
    cacheParams.maxObstacles = kMaxObstacles;
    parts->cache = dtAllocTileCache();
    if (!parts->cache || dtStatusFailed(parts->cache->init(&cacheParams, &parts->allocator,
                                                           &parts->compressor, &parts->flags))) {
        error = "the tile cache could not be initialised";
        return false;
    }
    std::unique_ptr<dtNavMesh, MeshDeleter> mesh(dtAllocNavMesh());
    dtNavMeshParams meshParams{};
    dtVcopy(meshParams.orig, layout.bmin);
    meshParams.tileWidth = static_cast<float>(grid.cellsX) * cfg.cs;
    meshParams.tileHeight = static_cast<float>(grid.cellsZ) * cfg.cs;
    meshParams.maxTiles = layout.maxTiles;
    meshParams.maxPolys = 1 << (22 - layout.tileBits);
    if (!mesh || dtStatusFailed(mesh->init(&meshParams))) {
        error = "the navigation mesh could not be initialised";
        return false;
    }
    // Only the polygons are made here: the tile cache is the mesh's own, obstacles cut it.
    if (!addLayers(*parts->cache, layers)) {
        error = "the walkable area could not be voxelised";
        return false;
    }
    for (int ty = 0; ty < grid.tilesZ; ++ty)
        for (int tx = 0; tx < grid.tilesX; ++tx)
            if (dtStatusFailed(parts->cache->buildNavMeshTilesAt(tx, ty, mesh.get()))) {
                error = "the walkable area could not be turned into polygons";
                return false;
            }
    if (mesh->getMaxTiles() == 0 || !anyPolygon(*mesh)) {
        error = "no area is wide and open enough for an agent";
        return false;
    }
    parts_ = std::move(parts);
    mesh_ = std::move(mesh);
    return true;
}

unsigned int NavMeshTiles::addBox(const Vec3& center, const Vec3& halfExtents, float yaw) {
    if (!parts_) return 0;
    dtObstacleRef ref = 0;
    if (dtStatusFailed(parts_->cache->addBoxObstacle(&center.x, &halfExtents.x, yaw, &ref))) return 0;
    return ref;
}

bool NavMeshTiles::remove(unsigned int obstacle) {
    return !parts_ || !obstacle || dtStatusSucceed(parts_->cache->removeObstacle(obstacle));
}

bool NavMeshTiles::update() {
    if (!parts_) return false;
    bool upToDate = true;
    parts_->cache->update(0.f, mesh_.get(), &upToDate);
    return !upToDate;
}

}  // namespace engine
