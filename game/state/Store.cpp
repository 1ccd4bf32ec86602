/*
 * Wraps the world's preferences so that callers need no null check: without them, reads return the
 * default and writes do nothing. It also holds back the state holders' saves between a new game's
 * erase and its scene load.
 */
#include "game/state/Store.h"

#include "engine/core/World.h"
#include "engine/prefs/Prefs.h"
#include "game/state/Keys.h"

namespace game {

int Store::getInt(const engine::World& world, std::string_view key, int def) {
    const engine::Prefs* prefs = world.prefs();
    return prefs ? prefs->getInt(key, def) : def;
}

float Store::getFloat(const engine::World& world, std::string_view key, float def) {
    const engine::Prefs* prefs = world.prefs();
    return prefs ? prefs->getFloat(key, def) : def;
}

void Store::setInt(engine::World& world, std::string_view key, int value) {
    if (engine::Prefs* prefs = world.prefs()) prefs->setInt(key, value);
}

void Store::setFloat(engine::World& world, std::string_view key, float value) {
    if (engine::Prefs* prefs = world.prefs()) prefs->setFloat(key, value);
}

// Flushes at once, where setInt leaves the flush to a later call.
void Store::setIntNow(engine::World& world, std::string_view key, int value) {
    if (engine::Prefs* prefs = world.prefs()) {
        prefs->setInt(key, value);
        prefs->flush();
    }
}

int Store::stage(const engine::World& world) {
    return getInt(world, Keys::Progressing);
}

int Store::language(const engine::World& world) {
    return getInt(world, Keys::Lang);
}

void Store::eraseForNewGame(engine::World& world) {
    if (engine::Prefs* prefs = world.prefs()) prefs->deleteAll();
    // The hold starts only if a scene load is already pending, so request the load before erasing.
    eraseAwaitingLoad_ = world.pendingScene() >= 0;
}

bool Store::writesHeld(const engine::World& world) {
    // The first query after the pending load is gone ends the hold, and saves resume.
    if (eraseAwaitingLoad_ && world.pendingScene() < 0) eraseAwaitingLoad_ = false;
    return eraseAwaitingLoad_;
}

}  // namespace game
