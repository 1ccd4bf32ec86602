// The scene director: spawn choice by the door used, the transition sound and hunting flag by
// door kind, and the scene each destination code leads to.

#include <cmath>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "game/flow/SceneOperator.h"
#include "tests/game/GameWorld.h"

namespace {

using engine::Vec3;
using engine::World;
using game::SceneOperator;

// Runs the scene director in a small scene with a player, two cameras and two spawn points, and
// checks where things spawn, what sounds and where each destination leads. The director's state is
// partly static (post, isLadder, Whatscene, forenemies) and so outlives a scene, and the
// destination is also kept in prefs under "Panel". The order around startScene therefore matters:
// post is read at creation and must be set before it, while forenemies and Whatscene are
// overwritten at creation and are set after it when a test needs its own values.
class SceneOperatorTest : public gametest::GameWorld {
  protected:
    void startScene(bool isopening = false, bool openingtranform = true) {
        // The two flags are captured by copy, so the builder does not depend on the parameters of
        // a startScene call that has returned.
        scene(4, [=, this](World& w) {
            auto& o = w.createObject("director");
            source = &o.addComponent<engine::AudioSource>();
            director = &o.addComponent<SceneOperator>();
            director->isopening = isopening;
            director->openingtranform = openingtranform;
            // The order matters: the first clip is the one for ladders, the second the one for
            // ordinary doors.
            director->clips = {ladder, ordinary};
            // Player and cameras start at the origin without a turn, so any other position or
            // rotation found later was set by the director.
            director->trans = place(w, "player", {0, 0, 0});
            director->cam = place(w, "cam", {0, 0, 0});
            director->camfollow = place(w, "follow", {0, 0, 0});
            director->port1 = place(w, "port1", {1, 0, 0}, kPort1Turn);
            director->port2 = place(w, "port2", {2, 0, 0}, kPort2Turn);
            director->cameraport1 = place(w, "cameraport1", {1, 2, 0}, kCamera1Turn);
            director->cameraport2 = place(w, "cameraport2", {2, 2, 0}, kCamera2Turn);
        });
        start(4);
    }
    // The default turn is the identity rotation; the 1 in first place is the quaternion's w.
    static engine::ObjectRef place(World& w, const char* name, Vec3 at, engine::Quat turn = {1, 0, 0, 0}) {
        auto& o = w.createObject(name);
        o.transform().setPosition(at);
        o.transform().setRotation(turn);
        return o.ref();
    }
    // The spawn points face their own ways, so that a spawn shows in the rotations too.
    const engine::Quat kPort1Turn = engine::eulerToQuat({0, 90, 0}),
                       kPort2Turn = engine::eulerToQuat({0, 200, 0});
    // Each camera point has the same turn about y as its port, 90 or 200 degrees, plus a tilt
    // about x of 10 or -5. Giving a camera the port's rotation would therefore be noticed.
    const engine::Quat kCamera1Turn = engine::eulerToQuat({10, 90, 0}),
                       kCamera2Turn = engine::eulerToQuat({-5, 200, 0});
    // The name is what the sound tests compare, since it tells which clip ended up in the source.
    static std::shared_ptr<engine::AudioClip> clip(const char* name) {
        auto c = std::make_shared<engine::AudioClip>();
        c->name = name;
        return c;
    }
    std::shared_ptr<engine::AudioClip> ladder = clip("ladder"), ordinary = clip("ordinary"),
                                       extra = clip("extra");
    SceneOperator* director = nullptr;
    engine::AudioSource* source = nullptr;
};

TEST_F(SceneOperatorTest, SpawnPointFollowsTheDoorOfThePreviousScene) {
    struct Row {
        int post;
        bool openingtranform;
        Vec3 player, camera;
    };
    // Post 0 spawns at the first port, 1 at the second, and 2 matches neither, so everything stays
    // at the origin. The last row repeats post 1 with openingtranform off, which keeps the spawn
    // from happening.
    const Row rows[] = {{0, true, {1, 0, 0}, {1, 2, 0}},
                        {1, true, {2, 0, 0}, {2, 2, 0}},
                        {2, true, {0, 0, 0}, {0, 0, 0}},
                        {1, false, {0, 0, 0}, {0, 0, 0}}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.post);
        SceneOperator::post = row.post;
        startScene(false, row.openingtranform);
        EXPECT_EQ(director->trans->transform().position(), row.player);
        EXPECT_EQ(director->cam->transform().position(), row.camera);
        EXPECT_EQ(director->camfollow->transform().position(), row.camera);
    }
}

// A quaternion and its negative describe the same rotation, so the sign of the dot product is
// dropped. For unit quaternions the dot is the cosine of half the angle between them; the limit of
// 1 - 1e-6 lets through a difference of about 0.16 degrees, enough for rounding but far below the
// 10 degree tilt of a camera.
bool sameTurn(const engine::Quat& a, const engine::Quat& b) {
    return std::abs(glm::dot(a, b)) > 1.f - 1e-6f;
}

TEST_F(SceneOperatorTest, SpawnPointAlsoTurnsThePlayerAndBothCameras) {
    const engine::Quat unturned = engine::eulerToQuat({0, 0, 0});
    // Indexed by post; the third entry is for post 2, which turns nothing.
    const engine::Quat bodies[] = {kPort1Turn, kPort2Turn, unturned},
                       views[] = {kCamera1Turn, kCamera2Turn, unturned};
    for (int post : {0, 1, 2}) {
        SCOPED_TRACE(post);
        SceneOperator::post = post;
        startScene();
        EXPECT_TRUE(sameTurn(director->trans->transform().rotation(), bodies[post])) << "trans";
        EXPECT_TRUE(sameTurn(director->cam->transform().rotation(), views[post])) << "cam";
        EXPECT_TRUE(sameTurn(director->camfollow->transform().rotation(), views[post])) << "camfollow";
    }
}

TEST_F(SceneOperatorTest, DirectorResetsHuntingFromItsScene) {
    for (bool isopening : {true, false}) {
        // Starts from the opposite value, so the check passes only if creation really writes the
        // flag, both to true and to false.
        SceneOperator::forenemies = !isopening;
        startScene(isopening);
        EXPECT_EQ(SceneOperator::forenemies.get(), isopening);
    }
}

// One door and what it should cause. huntingBefore is put in after the scene has started, and
// huntingAfter is expected once Playsound has run.
struct SoundRow {
    const char* name;
    bool isLadder;
    int destination;
    bool withExtra;
    bool huntingBefore;
    bool huntingAfter;
    const char* played;  // "" when nothing plays
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// SoundRow; failures then show the row's name instead of raw bytes.
void PrintTo(const SoundRow& c, std::ostream* os) {
    *os << c.name;
}

class TransitionSound : public SceneOperatorTest, public ::testing::WithParamInterface<SoundRow> {};

// A ladder to destination 5 plays extra and leaves hunting as it was; without extra it is silent
// and does not fall back to the ladder clip. A ladder elsewhere plays the ladder clip and turns
// hunting on. An ordinary door plays its own clip and turns hunting off, even towards 5 with extra
// set.
TEST_P(TransitionSound, DoorKindPicksTheSoundAndTheHunting) {
    const SoundRow& row = GetParam();
    // Comes before the assignments below because creation resets forenemies and takes Whatscene
    // from prefs.
    startScene();
    if (!row.withExtra)
        director->extra = nullptr;
    else
        director->extra = extra;
    SceneOperator::isLadder = row.isLadder;
    SceneOperator::Whatscene = row.destination;
    SceneOperator::forenemies = row.huntingBefore;
    director->Playsound();
    EXPECT_EQ(SceneOperator::forenemies.get(), row.huntingAfter);
    if (*row.played == '\0') {
        EXPECT_EQ(source->playCount(), 0);
    } else {
        // Has to be an ASSERT: the source is built without a clip, so going on after a failure
        // could read the name through a null pointer.
        ASSERT_EQ(source->playCount(), 1);
        EXPECT_EQ(source->clip->name, row.played);
        EXPECT_TRUE(source->isPlaying());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Doors, TransitionSound,
    ::testing::Values(SoundRow{"LadderToFiveKeepsHuntingOn", true, 5, true, true, true, "extra"},
                      SoundRow{"LadderToFiveKeepsHuntingOff", true, 5, true, false, false, "extra"},
                      SoundRow{"LadderToFiveWithoutExtraIsSilent", true, 5, false, false, false, ""},
                      SoundRow{"LadderElsewhereStartsHunting", true, 2, true, false, true, "ladder"},
                      SoundRow{"OrdinaryDoorStopsHunting", false, 5, true, true, false, "ordinary"},
                      SoundRow{"OrdinaryDoorToHome", false, 0, false, true, false, "ordinary"}),
    [](const ::testing::TestParamInfo<SoundRow>& i) { return std::string(i.param.name); });

TEST_F(SceneOperatorTest, TransitionEndLoadsTheSceneOfTheStoredDestination) {
    // Destination and expected scene, -1 for no load. Destinations 0 to 5 lead to the scene three
    // higher, 7 leads to 2, and 6 only writes a log line. The values 8 and -1 lie outside the
    // known codes and do neither.
    const std::pair<int, int> rows[] = {{0, 3}, {1, 4},  {2, 5}, {3, 6},  {4, 7},
                                        {5, 8}, {6, -1}, {7, 2}, {8, -1}, {-1, -1}};
    for (const auto& [destination, expected] : rows) {
        SCOPED_TRACE(destination);
        startScene();
        // Log and loads gather entries across rows, so both are emptied after the start and before
        // the call under test.
        engine::Log::clear();
        loads.clear();
        // Stored after the start and used at once: a frame in between could write Whatscene back
        // over it.
        prefs->setInt("Panel", destination);
        director->OutCemitery();
        world.step();
        if (expected < 0)
            EXPECT_TRUE(loads.empty());
        else
            EXPECT_EQ(loads, std::vector<int>{expected});
        EXPECT_EQ(engine::Log::contains("Successfully"), destination == 6);
    }
}

TEST_F(SceneOperatorTest, DestinationOfATouchedDoorIsStoredNextFrame) {
    prefs->setInt("Panel", 4);
    startScene();
    EXPECT_EQ(SceneOperator::Whatscene.get(), 4);
    SceneOperator::Whatscene = 7;
    world.step();
    EXPECT_EQ(stored("Panel"), 7);
    // Destination 7 would lead to scene 2, so a load of 3 shows that Openning does not follow the
    // stored destination.
    director->Openning();
    world.step();
    EXPECT_EQ(loads, std::vector<int>{3});
}

}  // namespace
