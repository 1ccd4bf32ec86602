// Level boxes without the undersides that nothing stands under must build exactly the mesh of
// the whole boxes; an underside above a walkable surface must stay.

#include <gtest/gtest.h>

#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <glm/gtc/quaternion.hpp>
#include <string>
#include <vector>

#include "engine/nav/LevelBoxes.h"
#include "engine/nav/NavMesh.h"

namespace engine {
namespace {

struct PlacedBox {
    Vec3 center, size;
    float yawDegrees = 0.f, rollDegrees = 0.f;
};

LevelBoxes boxesOf(const std::vector<PlacedBox>& placed) {
    LevelBoxes boxes;
    for (const PlacedBox& b : placed) {
        const glm::quat turn = glm::angleAxis(glm::radians(b.yawDegrees), Vec3(0, 1, 0)) *
                               glm::angleAxis(glm::radians(b.rollDegrees), Vec3(0, 0, 1));
        LevelBoxes::Corners corners;
        for (int i = 0; i < 8; ++i) {
            const Vec3 sign((i & 1) ? 1.f : -1.f, (i & 2) ? 1.f : -1.f, (i & 4) ? 1.f : -1.f);
            corners[static_cast<size_t>(i)] = b.center + turn * (b.size * 0.5f * sign);
        }
        boxes.add(corners, b.center);
    }
    return boxes;
}

// Every polygon vertex and polygon of every tile, in tile order: equal texts, equal meshes.
std::string meshText(const NavMesh& mesh) {
    const dtNavMesh& nav = *mesh.detourQuery()->getAttachedNavMesh();
    std::string text;
    for (int t = 0; t < nav.getMaxTiles(); ++t) {
        const dtMeshTile* tile = nav.getTile(t);
        if (!tile->header) continue;
        text += "tile " + std::to_string(tile->header->x) + "," + std::to_string(tile->header->y) + "\n";
        for (int v = 0; v < tile->header->vertCount * 3; ++v) text += std::to_string(tile->verts[v]) + " ";
        for (int p = 0; p < tile->header->polyCount; ++p) {
            text += "\npoly";
            for (int k = 0; k < tile->polys[p].vertCount; ++k)
                text += " " + std::to_string(tile->polys[p].verts[k]);
        }
        text += "\n";
    }
    return text;
}

struct Built {
    std::string mesh;
    size_t triangles = 0;
};

Built build(const LevelBoxes& boxes, bool trim, const NavMeshSettings& settings) {
    std::vector<float> vertices;
    std::vector<int> triangles;
    boxes.write(settings.cellSize, trim, vertices, triangles);
    NavMesh mesh;
    std::string error;
    EXPECT_TRUE(mesh.build(vertices, triangles, settings, error)) << error;
    return {mesh.ready() ? meshText(mesh) : std::string(), triangles.size() / 3};
}

struct Level {
    const char* label;
    std::vector<PlacedBox> boxes;
    int undersidesLeftOut;
};

void PrintTo(const Level& c, std::ostream* os) {
    *os << c.label;
}

// The floors of the shipped levels: slabs with walls standing on them, side by side with a gap,
// a bench turned about the vertical (only the floors lose their undersides: everything else
// stands over a floor); and levels where an underside is a ceiling or a ledge and stays.
const Level kLevels[] = {
    {"FloorWithWalls",
     {{{0, -0.1f, 0}, {12, 0.2f, 12}},
      {{6.1f, 1.75f, 0}, {0.2f, 3.5f, 12}},
      {{0, 1.75f, -6.1f}, {12, 3.5f, 0.2f}},
      {{-1.3f, 0.25f, -2.7f}, {1.4f, 0.5f, 0.5f}, 25.f},
      {{0, 3.6f, 0}, {12, 0.2f, 12}}},
     1},
    {"FloorsSideBySide", {{{0, -0.1f, 0}, {12, 0.2f, 12}}, {{-12.1f, -0.1f, 0}, {12, 0.2f, 12.4f}}}, 2},
    {"ThickSlab", {{{0, -1.f, 0}, {8, 2.f, 8}}, {{0, 0.5f, 0}, {1, 1, 1}}}, 1},
    {"PlatformOverFloor", {{{0, -0.1f, 0}, {12, 0.2f, 12}}, {{0, 2.5f, 0}, {4, 0.2f, 4}}}, 1},
    {"LowerFloorBeside", {{{0, -0.1f, 0}, {6, 0.2f, 6}}, {{5.f, -1.1f, 0}, {4, 0.2f, 6}}}, 1},
    {"RampUnder", {{{0, 1.f, 0}, {6, 0.2f, 6}}, {{0, 0.f, 3.f}, {2, 0.2f, 6}, 0.f, 10.f}}, 0},
};

class LevelBoxesTrim : public ::testing::TestWithParam<Level> {};

TEST_P(LevelBoxesTrim, BuildsTheMeshOfTheWholeBoxes) {
    const LevelBoxes boxes = boxesOf(GetParam().boxes);
    for (const NavMeshSettings& settings :
         {NavMeshSettings{}, NavMeshSettings{0.3f, 1.8f, 0.3f, 45.f, 0.5f, 0.1f}}) {
        const Built whole = build(boxes, false, settings), trimmed = build(boxes, true, settings);
        EXPECT_EQ(whole.triangles, GetParam().boxes.size() * 12);
        EXPECT_EQ(whole.triangles - trimmed.triangles, static_cast<size_t>(GetParam().undersidesLeftOut) * 2);
        EXPECT_FALSE(whole.mesh.empty());
        EXPECT_EQ(trimmed.mesh, whole.mesh);
    }
}

INSTANTIATE_TEST_SUITE_P(Levels, LevelBoxesTrim, ::testing::ValuesIn(kLevels),
                         [](const auto& info) { return std::string(info.param.label); });

// Leaving out an underside that is the ceiling of a walkable floor changes the mesh: the check
// above can see a wrong trim.
TEST(LevelBoxesTrim, AnUndersideOverAFloorShapesTheMesh) {
    const NavMeshSettings settings;
    const LevelBoxes withCeiling = boxesOf({{{0, -0.1f, 0}, {12, 0.2f, 12}}, {{0, 1.6f, 0}, {4, 0.4f, 4}}});
    const LevelBoxes withoutCeiling = boxesOf({{{0, -0.1f, 0}, {12, 0.2f, 12}}});
    EXPECT_NE(build(withCeiling, false, settings).mesh, build(withoutCeiling, false, settings).mesh);
}

}  // namespace
}  // namespace engine
