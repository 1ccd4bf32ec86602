// Baked layer files: a file that matches its key builds the mesh from its layers; any other file
// (another key, cut short, a byte changed anywhere) is never trusted, and the mesh is the one a
// fresh voxelising builds.

#include <gtest/gtest.h>

#include <DetourCommon.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>
#include <DetourTileCacheBuilder.h>

#include <chrono>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <future>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/TemporaryFolder.h"
#include "engine/nav/LevelBoxes.h"
#include "engine/nav/NavLayerCache.h"
#include "engine/nav/NavLayerFile.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshTiles.h"
#include "tests/NamedPipe.h"

namespace engine {
namespace {

struct Geometry {
    std::vector<float> vertices;
    std::vector<int> triangles;
    NavMeshSettings settings{0.4f, 1.8f, 0.4f, 45.f, 0.3f, 0.2f};
};

// An axis-aligned box of this size around center.
void addBox(LevelBoxes& boxes, Vec3 center, Vec3 size) {
    LevelBoxes::Corners corners;
    for (int i = 0; i < 8; ++i) {
        const Vec3 sign((i & 1) ? 1.f : -1.f, (i & 2) ? 1.f : -1.f, (i & 4) ? 1.f : -1.f);
        corners[static_cast<size_t>(i)] = center + size * 0.5f * sign;
    }
    boxes.add(corners, center);
}

// A floor of side x side m with a wall across it that leaves a gap; wallX moves the wall.
Geometry level(float wallX = -1.f, float side = 8.f) {
    LevelBoxes boxes;
    addBox(boxes, {0, -0.1f, 0}, {side, 0.2f, side});
    addBox(boxes, {wallX, 1.5f, 0}, {5, 3, 0.3f});
    Geometry g;
    boxes.write(g.settings.cellSize, true, g.vertices, g.triangles);
    return g;
}

// Every tile's data as Detour built it: equal bytes, equal meshes.
std::vector<unsigned char> meshBytes(const NavMesh& mesh) {
    const dtNavMesh& nav = *mesh.detourQuery()->getAttachedNavMesh();
    std::vector<unsigned char> bytes;
    for (int t = 0; t < nav.getMaxTiles(); ++t) {
        const dtMeshTile* tile = nav.getTile(t);
        if (tile->header) bytes.insert(bytes.end(), tile->data, tile->data + tile->dataSize);
    }
    return bytes;
}

// Builds with the cache emptied, so that the layers come from the folder or from voxelising.
std::vector<unsigned char> built(const Geometry& g, const std::filesystem::path& folder) {
    NavLayerCache::clear();
    NavMesh mesh;
    std::string error;
    EXPECT_TRUE(mesh.build(g.vertices, g.triangles, g.settings, error, folder)) << error;
    return mesh.ready() ? meshBytes(mesh) : std::vector<unsigned char>();
}

void writeBytes(const std::filesystem::path& path, const std::vector<unsigned char>& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

std::vector<unsigned char> fileOf(const Geometry& key, const Geometry& layersFrom) {
    std::string error;
    const auto layers =
        NavMeshTiles::voxelise(layersFrom.vertices, layersFrom.triangles, layersFrom.settings, error);
    EXPECT_TRUE(layers) << error;
    return layers ? NavLayerFile::encode(key.vertices, key.triangles, key.settings, *layers)
                  : std::vector<unsigned char>();
}

class NavLayerFileTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(folder.valid());
        Log::clear();
        fresh = built(key, {});
        ASSERT_FALSE(fresh.empty());
    }
    void TearDown() override { NavLayerCache::clear(); }

    // Puts bytes where the key's layers are looked for.
    void place(const std::vector<unsigned char>& bytes) const { writeBytes(path(), bytes); }
    std::filesystem::path path() const {
        return folder.path() / NavLayerFile::fileName(key.vertices, key.triangles, key.settings);
    }
    // True when the log said this file was refused.
    bool refusalLogged() const {
        for (const std::string& line : Log::lines())
            if (line.find(path().string()) != std::string::npos &&
                line.find("voxelised at load instead") != std::string::npos)
                return true;
        return false;
    }

    TemporaryFolder folder{"nw-navlayers"};
    const Geometry key = level();
    std::vector<unsigned char> fresh;
};

TEST_F(NavLayerFileTest, AMatchingFileBuildsTheMeshFromItsLayers) {
    place(fileOf(key, key));
    EXPECT_EQ(built(key, folder.path()), fresh);
    EXPECT_TRUE(Log::lines().empty());
    // Layers of a wall put elsewhere (the same grid), in a file for this key's header: the mesh is
    // theirs, so the file was read rather than the triangles voxelised.
    const Geometry moved = level(1.f);
    place(fileOf(key, moved));
    const std::vector<unsigned char> fromFile = built(key, folder.path());
    EXPECT_NE(fromFile, fresh);
    EXPECT_EQ(fromFile, built(moved, {}));
}

// A level cut into several tiles, some with a floor above another: every layer of its file is
// the one its tile's place expects, so the file is used as it is.
TEST_F(NavLayerFileTest, AMatchingFileOfALevelOfManyTilesIsUsed) {
    Geometry large = level(-1.f, 40.f);
    {
        LevelBoxes boxes;
        addBox(boxes, {6.f, 2.9f, 6.f}, {4.f, 0.2f, 4.f});
        boxes.write(large.settings.cellSize, true, large.vertices, large.triangles);
    }
    const std::vector<unsigned char> voxelised = built(large, {});
    const std::filesystem::path largePath =
        folder.path() / NavLayerFile::fileName(large.vertices, large.triangles, large.settings);
    writeBytes(largePath, fileOf(large, large));
    Log::clear();
    EXPECT_EQ(built(large, folder.path()), voxelised);
    EXPECT_TRUE(Log::lines().empty()) << Log::lines().front();
}

TEST_F(NavLayerFileTest, WithoutAFileOrAFolderTheLayersAreVoxelisedAndNothingIsLogged) {
    EXPECT_EQ(built(key, folder.path()), fresh);
    EXPECT_EQ(built(key, folder.path() / "absent"), fresh);
    EXPECT_EQ(built(key, {}), fresh);
    EXPECT_TRUE(Log::lines().empty());
}

// A pipe under the file's name is no file: the build neither waits for a writer nor reads it.
TEST_F(NavLayerFileTest, APipeUnderTheFilesNameIsRefusedWithoutWaiting) {
    std::future<std::vector<unsigned char>> building;
    const testpipes::NamedPipe pipe(path());
    ASSERT_TRUE(pipe.made());
    building = std::async(std::launch::async, [this] { return built(key, folder.path()); });
    ASSERT_EQ(building.wait_for(std::chrono::seconds(60)), std::future_status::ready)
        << "the build waits for someone to write into the pipe";
    EXPECT_EQ(building.get(), fresh);
    EXPECT_TRUE(refusalLogged());
}

TEST_F(NavLayerFileTest, ALayerReadFromAFileIsKeptForTheNextBuildInTheProcess) {
    place(fileOf(key, level(1.f)));
    const std::vector<unsigned char> first = built(key, folder.path());
    std::filesystem::remove(path());
    NavMesh again;  // no clearing: the layers read before are used again
    std::string error;
    ASSERT_TRUE(again.build(key.vertices, key.triangles, key.settings, error, folder.path())) << error;
    EXPECT_EQ(meshBytes(again), first);
}

struct Mismatch {
    const char* label;
    std::function<Geometry(Geometry)> otherKey;  ///< the key the file was written for
    bool layersOfOtherKey;                       ///< the file holds that key's layers too
};

void PrintTo(const Mismatch& m, std::ostream* os) {
    *os << m.label;
}

const Mismatch kMismatches[] = {
    {"OtherCellHeight",
     [](Geometry g) {
         g.settings.cellHeight = 0.25f;
         return g;
     },
     false},
    {"OtherAgentRadius",
     [](Geometry g) {
         g.settings.agentRadius = 0.41f;
         return g;
     },
     false},
    {"OneVertexMoved",
     [](Geometry g) {
         g.vertices[4] += 0.001f;
         return g;
     },
     false},
    {"TrianglesInAnotherOrder",
     [](Geometry g) {
         std::swap(g.triangles[0], g.triangles[1]);
         return g;
     },
     false},
    {"ATriangleFewer",
     [](Geometry g) {
         g.triangles.resize(g.triangles.size() - 3);
         return g;
     },
     false},
    // A sound file of another level under this key's name, its header and layers its own.
    {"AnotherLevelsFile",
     [](Geometry) {
         Geometry g = level();
         g.vertices[0] -= 3.f;
         return g;
     },
     true},
};

class NavLayerFileMismatch : public NavLayerFileTest, public ::testing::WithParamInterface<Mismatch> {};

TEST_P(NavLayerFileMismatch, AFileOfAnotherKeyIsIgnored) {
    const Geometry other = GetParam().otherKey(key);
    place(fileOf(other, GetParam().layersOfOtherKey ? other : key));
    EXPECT_EQ(built(key, folder.path()), fresh);
    EXPECT_TRUE(refusalLogged()) << (Log::lines().empty() ? "nothing logged" : Log::lines().back());
}

INSTANTIATE_TEST_SUITE_P(Keys, NavLayerFileMismatch, ::testing::ValuesIn(kMismatches),
                         [](const auto& info) { return std::string(info.param.label); });

// Layers of another grid under this key's header (a sound hash over them): they would not fit the
// tile cache this key makes, so they are refused before Detour sees them.
TEST_F(NavLayerFileTest, LayersOfAnotherGridAreRefused) {
    Geometry larger = key;
    for (size_t i = 0; i < larger.vertices.size(); i += 3) larger.vertices[i] *= 1.5f;
    place(fileOf(key, larger));
    EXPECT_EQ(built(key, folder.path()), fresh);
    EXPECT_TRUE(refusalLogged());
}

// One layer's blob as the tile cache reads it: its header, then its heights, areas and
// connections, a byte per cell each.
struct LayerCells {
    dtTileCacheLayerHeader header;
    unsigned char* heights;
    unsigned char* areas;
    unsigned char* cons;
    int cells;
};

// A file for the key whose sound hash covers layers changed by edit (the key's own layers first).
std::vector<unsigned char> fileWithEditedLayer(const Geometry& key,
                                               const std::function<void(LayerCells&)>& edit) {
    std::string error;
    const auto voxelised = NavMeshTiles::voxelise(key.vertices, key.triangles, key.settings, error);
    EXPECT_TRUE(voxelised && !voxelised->layers.empty()) << error;
    if (!voxelised || voxelised->layers.empty()) return {};
    NavLayers layers = *voxelised;
    unsigned char* blob = layers.bytes.data() + layers.layers.front().offset;
    LayerCells cells{};
    std::memcpy(&cells.header, blob, sizeof cells.header);
    cells.cells = cells.header.width * cells.header.height;
    cells.heights = blob + dtAlign4(sizeof(dtTileCacheLayerHeader));
    cells.areas = cells.heights + cells.cells;
    cells.cons = cells.areas + cells.cells;
    edit(cells);
    std::memcpy(blob, &cells.header, sizeof cells.header);
    return NavLayerFile::encode(key.vertices, key.triangles, key.settings, layers);
}

struct HostileLayer {
    const char* label;
    std::function<void(LayerCells&)> edit;
};

void PrintTo(const HostileLayer& h, std::ostream* os) {
    *os << h.label;
}

// Connection bits: 0 is -x, 1 is +z, 2 is +x, 3 is -z; the voxeliser never points one outside.
const HostileLayer kHostileLayers[] = {
    {"AConnectionOutOfTheGridAtItsFarEdges",
     [](LayerCells& c) {
         const int w = c.header.width, h = c.header.height;
         for (int z = 0; z < h; ++z) c.cons[z * w + w - 1] |= 1u << 2;
         for (int x = 0; x < w; ++x) c.cons[(h - 1) * w + x] |= 1u << 1;
         for (int i = 0; i < c.cells; ++i) c.areas[i] = DT_TILECACHE_WALKABLE_AREA;
     }},
    {"AConnectionOutOfTheGridAtItsNearEdges",
     [](LayerCells& c) {
         const int w = c.header.width, h = c.header.height;
         for (int z = 0; z < h; ++z) c.cons[z * w] |= 1u << 0;
         for (int x = 0; x < w; ++x) c.cons[x] |= 1u << 3;
     }},
    {"BoundsThatAreNotANumber", [](LayerCells& c) { c.header.bmin[0] = std::nanf(""); }},
    {"BoundsOfAnotherPlace",
     [](LayerCells& c) {
         c.header.bmin[0] += 100.f;
         c.header.bmax[0] += 100.f;
     }},
    {"BoundsFarAboveTheLevel",
     [](LayerCells& c) {
         c.header.bmin[1] += 1e6f;
         c.header.bmax[1] += 1e6f;
     }},
    {"AnAreaTheVoxeliserNeverWrites", [](LayerCells& c) { c.areas[c.cells / 2] = 17; }},
    // Every other cell walkable: more regions than a layer can number, so no polygons come of it.
    {"MoreRegionsThanALayerCanHold",
     [](LayerCells& c) {
         const int w = c.header.width;
         for (int i = 0; i < c.cells; ++i) {
             c.areas[i] = ((i % w + i / w) % 2) ? DT_TILECACHE_WALKABLE_AREA : DT_TILECACHE_NULL_AREA;
             c.cons[i] = 0;
         }
     }},
};

class NavLayerFileHostile : public NavLayerFileTest, public ::testing::WithParamInterface<HostileLayer> {};

// A file of the right key, grid and hash whose layer no voxelising makes: never handed to Detour
// (or, when Detour cannot make polygons of it, replaced), and the mesh is the fresh one.
TEST_P(NavLayerFileHostile, IsRefusedAndTheLayersAreVoxelised) {
    place(fileWithEditedLayer(key, GetParam().edit));
    EXPECT_EQ(built(key, folder.path()), fresh);
    EXPECT_TRUE(refusalLogged()) << (Log::lines().empty() ? "nothing logged" : Log::lines().back());
    // Nor is it kept for the next build in the process.
    std::filesystem::remove(path());
    NavMesh again;
    std::string error;
    ASSERT_TRUE(again.build(key.vertices, key.triangles, key.settings, error, folder.path())) << error;
    EXPECT_EQ(meshBytes(again), fresh);
}

INSTANTIATE_TEST_SUITE_P(Layers, NavLayerFileHostile, ::testing::ValuesIn(kHostileLayers),
                         [](const auto& info) { return std::string(info.param.label); });

TEST_F(NavLayerFileTest, AFileCutShortAnywhereOrChangedAtAnyByteIsIgnored) {
    const std::vector<unsigned char> sound = fileOf(key, key);
    ASSERT_GT(sound.size(), 100u);
    for (size_t size = 0; size < sound.size(); ++size) {
        Log::clear();
        place(std::vector<unsigned char>(sound.begin(), sound.begin() + static_cast<std::ptrdiff_t>(size)));
        ASSERT_EQ(built(key, folder.path()), fresh) << "cut to " << size << " bytes";
        ASSERT_TRUE(refusalLogged()) << "cut to " << size << " bytes";
    }
    for (size_t at = 0; at < sound.size(); ++at) {
        Log::clear();
        std::vector<unsigned char> damaged = sound;
        damaged[at] ^= 0x5a;
        place(damaged);
        ASSERT_EQ(built(key, folder.path()), fresh) << "byte " << at << " changed";
        ASSERT_TRUE(refusalLogged()) << "byte " << at << " changed";
    }
    std::vector<unsigned char> longer = sound;
    longer.push_back(0);
    place(longer);
    EXPECT_EQ(built(key, folder.path()), fresh);
    EXPECT_TRUE(refusalLogged());
}

}  // namespace
}  // namespace engine
