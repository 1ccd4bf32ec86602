// The puzzle of the shipped scenes can be solved: starting from the hospital with nothing in
// hand, every tool a barrier needs and every paper a gate's code needs can be had before that
// barrier, so that every barrier, gate, item, disk and scene door is reached in the end.
//
// What guards what is measured, not declared: a ray from the scene's spawn points to a thing
// either reaches it or stops at the barrier or shut gate in front of it.

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/prefs/Prefs.h"
#include "engine/scene/SceneIndex.h"
#include "engine/scene/WorldFactory.h"
#include "game/Texts.h"
#include "game/flow/Scenetransition.h"
#include "game/interaction/Cantouch.h"
#include "game/interaction/Gatemanager.h"
#include "game/interaction/LockerManager.h"
#include "game/items/Collectables.h"
#include "game/items/Items.h"
#include "game/items/Padlock.h"
#include "game/settings/Activephone.h"

namespace {

namespace fs = std::filesystem;

// The scenes of the hospital's road and the scene each door destination loads.
const int kRoadScenes[] = {4, 5, 7, 8};
const std::map<int, int> kSceneOfDestination = {{0, 3}, {1, 4}, {2, 5}, {3, 6}, {4, 7}, {5, 8}, {7, 2}};

// A guard is a barrier ("scene:name") or a gate ("gate N"); empty when the thing lies open.
using Guard = std::string;

enum class Kind { Item, Disk, Barrier, Door, Padlock, Locker };

struct Thing {
    Kind kind = Kind::Item;
    int scene = 0;
    std::string name;
    int value = 0;  // item id, barrier AllowID, door destination, padlock gate number, locker's note
    Guard guard;
    bool needsFirstGate = false;  // a padlock the locker manager shows only once gate 1 is open
};

// The lockers (padlocks that guard no gate): the clue note that gives each one's code.
const std::map<std::string, int> kNoteOfLocker = {{"PadlockStaffLocker", 1}};

// The tool each AllowID needs, as the item id that gives it.
const std::map<int, int> kToolOfAllowId = {{0, 3}, {1, 1}, {2, 2}, {5, 5}};
constexpr int kPaper = 4;

class PuzzleTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        engine::LoadError error;
        ASSERT_TRUE(index_.load(fs::path(NW_SOURCE_DIR) / "content/scenes/index.json", error))
            << error.message();
        for (int scene : kRoadScenes) survey(scene);
    }

    // Every padlock of the road scenes: its gate number, code and input length.
    struct Lock {
        int scene;
        std::string name;
        int gate;
        std::string code;
        int length;
    };
    static std::vector<Lock> padlocks() {
        std::vector<Lock> locks;
        for (int scene : kRoadScenes) {
            auto prefs = engine::Prefs::inMemory();
            auto world = engine::WorldFactory::create(prefs.get(), index_);
            if (!world->startAt(scene)) continue;
            for (const engine::GameObject* o : world->objects())
                if (const auto* lock = o->getComponent<game::Padlock>())
                    locks.push_back(
                        {scene, o->name(), lock->numberofgate, lock->correctPasscode, lock->maxInputLength});
        }
        return locks;
    }

    // Loads a scene on an empty store at stage 4 and lists what the road needs there.
    static void survey(int scene) {
        auto prefs = engine::Prefs::inMemory();
        prefs->setInt("Progressing", 4);
        auto world = engine::WorldFactory::create(prefs.get(), index_);
        ASSERT_TRUE(world->startAt(scene)) << scene;
        std::map<const engine::GameObject*, int> shutGates;
        std::map<const engine::GameObject*, int> padlocks;
        std::set<const engine::GameObject*> lateLocks;
        for (auto* gates : world->findAll<game::Gatemanager>(true)) {
            const std::vector<engine::ObjectRef>* doors[] = {&gates->Doors1, &gates->Doors2, &gates->Doors3,
                                                             &gates->Doors4};
            for (int gate = 0; gate < 4; ++gate) {
                if (doors[gate]->size() > 0 && (*doors[gate])[0]) shutGates[(*doors[gate])[0].get()] = gate;
                if (doors[gate]->size() > 2 && (*doors[gate])[2]) padlocks[(*doors[gate])[2].get()] = gate;
            }
        }
        for (auto* manager : world->findAll<game::LockerManager>(true))
            if (manager->padlock2) lateLocks.insert(manager->padlock2.get());
        // A padlock shown by the locker manager opens the gate whose shut look stands behind it.
        for (const engine::GameObject* lock : lateLocks) padlocks[lock] = -1;
        // Any other padlock locks a locker: its shut door guards what lies inside.
        std::map<const engine::GameObject*, Guard> lockerDoors;
        for (auto* lock : world->findAll<game::Padlock>(true)) {
            if (padlocks.count(&lock->gameObject()) || lock->gateopen.empty() || !lock->gateopen[0]) continue;
            lockerDoors[lock->gateopen[0].get()] = "locker " + lock->gameObject().name();
        }

        auto guardOf = [&](engine::GameObject& target) {
            return guard(*world, scene, target, shutGates, lockerDoors);
        };
        for (engine::GameObject* o : world->objects()) {
            Thing t;
            t.scene = scene;
            t.name = o->name();
            if (auto* item = o->getComponent<game::Items>()) {
                t.kind = Kind::Item;
                t.value = item->ItemID;
            } else if (o->getComponent<game::Collectables>()) {
                t.kind = Kind::Disk;
            } else if (auto* barrier = o->getComponent<game::Cantouch>()) {
                t.kind = Kind::Barrier;
                t.value = barrier->AllowID;
            } else if (auto* door = o->getComponent<game::Scenetransition>()) {
                if (o->getComponent<game::Activephone>()) continue;  // opens only after the chase
                t.kind = Kind::Door;
                t.value = door->values;
            } else if (padlocks.count(o)) {
                t.kind = Kind::Padlock;
                t.value = padlocks[o];
                t.needsFirstGate = lateLocks.count(o) != 0;
                if (t.value < 0) t.value = gateBehind(*world, *o, shutGates);
            } else if (o->getComponent<game::Padlock>()) {
                t.kind = Kind::Locker;
                const auto note = kNoteOfLocker.find(o->name());
                t.value = note == kNoteOfLocker.end() ? 99 : note->second;  // no clue: never opens
            } else {
                continue;
            }
            const bool wasActive = o->activeSelf();
            o->setActive(true);  // a padlock waiting for its gate still stands where it will be
            world->step();
            t.guard = guardOf(*o);
            o->setActive(wasActive);
            world->step();
            things_.push_back(t);
        }
    }

    // What stands between the spawn points and the target: nothing, a barrier, a shut gate, or
    // (a fault) a wall.
    static Guard guard(engine::World& world, int scene, engine::GameObject& target,
                       const std::map<const engine::GameObject*, int>& shutGates,
                       const std::map<const engine::GameObject*, Guard>& lockerDoors) {
        auto* physics = world.system<engine::PhysicsWorld>();
        Guard best = "wall";
        for (const char* eye : {"CameraSpawnPoint1", "CameraSpawnPoint2"}) {
            const engine::GameObject* from = world.findObjectIncludingInactive(eye);
            if (!from || !physics) continue;
            const engine::Vec3 origin = from->transform().position();
            const engine::Vec3 to = target.transform().position() - origin;
            const auto hit = physics->raycast(origin, glm::normalize(to), glm::length(to) + 0.5f);
            if (!hit) continue;
            const engine::GameObject* h = hit->gameObject;
            if (h == &target || h->transform().parent() == &target.transform()) return "";
            if (h->getComponent<game::Cantouch>()) best = std::to_string(scene) + ":" + h->name();
            if (auto g = shutGates.find(h); g != shutGates.end()) best = "gate " + std::to_string(g->second);
            if (auto l = lockerDoors.find(h); l != lockerDoors.end()) best = l->second;
        }
        return best;
    }

    // The gate whose shut look a padlock is hung in front of.
    static int gateBehind(engine::World& world, engine::GameObject& lock,
                          const std::map<const engine::GameObject*, int>& shutGates) {
        const engine::Vec3 at = lock.transform().position();
        int nearest = -1;
        float best = 1e9f;
        for (const auto& [gate, number] : shutGates) {
            const float d = glm::length(gate->transform().position() - at);
            if (d < best) best = d, nearest = number;
        }
        return nearest;
    }

    static inline engine::SceneIndex index_;
    static inline std::vector<Thing> things_;
};

TEST_F(PuzzleTest, EverythingOnTheRoadCanBeSeenFromItsSpawnPointOrThroughABarrier) {
    ASSERT_FALSE(things_.empty());
    for (const Thing& t : things_)
        EXPECT_NE(t.guard, "wall") << "scene " << t.scene << ": " << t.name
                                   << " cannot be reached from its spawn points";
}

// Plays the road as a solver: take what lies open, open what the tools and papers in hand open,
// go through the doors that are open, until nothing changes.
TEST_F(PuzzleTest, EveryBarrierOpensWithToolsAndPapersFoundBeforeIt) {
    std::set<int> scenes = {4};
    std::set<Guard> open = {""};
    std::set<std::string> taken;
    std::map<int, int> owned;  // item id -> count
    for (bool changed = true; changed;) {
        changed = false;
        for (const Thing& t : things_) {
            const std::string id = std::to_string(t.scene) + ":" + t.name;
            if (!scenes.count(t.scene) || !open.count(t.guard) || taken.count(id)) continue;
            bool done = false;
            switch (t.kind) {
                case Kind::Item:
                    ++owned[t.value];
                    done = true;
                    break;
                case Kind::Disk:
                    done = true;
                    break;
                case Kind::Barrier:
                    done = kToolOfAllowId.count(t.value) && owned[kToolOfAllowId.at(t.value)] > 0;
                    if (done) open.insert(id);
                    break;
                case Kind::Door:
                    if (auto s = kSceneOfDestination.find(t.value); s != kSceneOfDestination.end())
                        scenes.insert(s->second);
                    done = true;
                    break;
                case Kind::Padlock:
                    // Gate N's code comes from clue note N, which the (N+1)-th paper shows.
                    done = owned[kPaper] >= t.value + 1 && (!t.needsFirstGate || open.count("gate 0"));
                    if (done) open.insert("gate " + std::to_string(t.value));
                    break;
                case Kind::Locker:
                    // A locker's code comes from the clue note it names, shown by the (note+1)-th paper.
                    done = owned[kPaper] >= t.value + 1;
                    if (done) open.insert("locker " + t.name);
                    break;
            }
            if (done) {
                taken.insert(id);
                changed = true;
            }
        }
    }
    for (const Thing& t : things_) {
        if (!kSceneOfDestination.count(t.value) && t.kind == Kind::Door) continue;
        EXPECT_TRUE(taken.count(std::to_string(t.scene) + ":" + t.name))
            << "scene " << t.scene << ": " << t.name << " is never reached (guard: " << t.guard << ")";
    }
    for (int gate = 0; gate < 4; ++gate) EXPECT_TRUE(open.count("gate " + std::to_string(gate))) << gate;
}

// The profile page (Letter's Filecode) whose subject each clue note names, by note (Part of the
// case-file table: note 0 Tolvane, 1 Vessaly, 2 Orlenby, 3 Prenwick).
const int kProfileOfNote[] = {3, 0, 1, 2};

// A date "YYYY-MM-DD" that follows the given words in an English profile body.
std::smatch dateAfter(const std::string& body, const std::string& words) {
    std::smatch m;
    std::regex_search(body, m, std::regex(words + R"([^0-9]*(\d{4})-(\d{2})-(\d{2}))"));
    return m;
}

// The code each note describes, worked out from the profile page the note points to.
std::string codeOfNote(int note, const std::string& body) {
    const std::smatch born = dateAfter(body, "Date of birth");
    if (born.empty()) return "no date of birth";
    const std::string year = born[1], month = born[2], day = born[3];
    switch (note) {
        case 0:  // her birth year
            return year;
        case 1:  // the first two digits of her birthday, then the last two of her birth year
            return (month + day).substr(0, 2) + year.substr(2);
        case 2:  // the doctor's D as a number (the fourth letter), then his birth year
            return "4" + year;
        case 3: {  // the daughter's birth month and day, then the wife's birth year
            const std::smatch daughter = dateAfter(body, "Daughter");
            const std::smatch wife = dateAfter(body, "Wife");
            if (daughter.empty() || wife.empty()) return "no family dates";
            return std::string(daughter[2]) + std::string(daughter[3]) + std::string(wife[1]);
        }
        default:
            return "no note";
    }
}

// The surname a note or a page names: the last word of its first line, without the full stop.
std::string surname(const std::string& text) {
    std::string line = text.substr(0, text.find('\n'));
    while (!line.empty() && (line.back() == '.' || line.back() == ' ')) line.pop_back();
    return line.substr(line.rfind(' ') + 1);
}

// The code of a locker from the profile page its note points to: the person's birth year.
std::string codeOfLocker(const std::string& body) {
    const std::smatch born = dateAfter(body, "Date of birth");
    return born.empty() ? "no date of birth" : std::string(born[1]);
}

TEST_F(PuzzleTest, EveryPadlockCodeFollowsFromItsClueNoteAndTheFileItPointsTo) {
    const auto locks = padlocks();
    std::set<int> gates;
    for (const Lock& lock : locks) {
        SCOPED_TRACE("scene " + std::to_string(lock.scene) + ": " + lock.name);
        if (const auto locker = kNoteOfLocker.find(lock.name); locker != kNoteOfLocker.end()) {
            const int page = kProfileOfNote[locker->second];
            EXPECT_EQ(lock.code, codeOfLocker(std::string(game::Texts::ProfileBodies[page].forms[0])));
            EXPECT_EQ(lock.length, static_cast<int>(lock.code.size()));
            EXPECT_TRUE(lock.gate < 0 || lock.gate > 3) << "a locker moves no gate counter";
            continue;
        }
        ASSERT_GE(lock.gate, 0);
        ASSERT_LT(lock.gate, 4);
        gates.insert(lock.gate);
        const std::string note(game::Texts::ClueNotes[lock.gate].forms[0]);
        const int page = kProfileOfNote[lock.gate];
        EXPECT_EQ(surname(note), surname(std::string(game::Texts::ProfileTitles[page].forms[0])))
            << "the note and the file name different people";
        EXPECT_EQ(lock.code, codeOfNote(lock.gate, std::string(game::Texts::ProfileBodies[page].forms[0])));
        EXPECT_EQ(lock.length, static_cast<int>(lock.code.size()))
            << "the code is compared at the wrong length";
    }
    EXPECT_EQ(gates, (std::set<int>{0, 1, 2, 3})) << "every gate has its padlock";
}

}  // namespace
