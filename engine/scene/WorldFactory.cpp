#include "engine/scene/WorldFactory.h"

#include "engine/anim/AnimationSystem.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/SoundBank.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/nav/Navigation.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/ScreenComfort.h"
#include "engine/scene/LoadedScene.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/ScreenLayout.h"
#include "engine/video/VideoSystem.h"

namespace engine {

namespace {

// The sound recipes sit beside the scenes' folder (content/sounds.json); without the file the
// clips keep the lengths their scenes give. A faulty file is reported and leaves them so too.
void loadSounds(World& world, const SceneIndex& index) {
    SoundBank& bank = SoundBank::of(world);
    if (index.folder().empty()) return;
    const std::filesystem::path file = index.folder().parent_path() / "sounds.json";
    std::error_code missing;
    if (!std::filesystem::exists(file, missing)) return;
    std::string error;
    if (!bank.load(file, error)) Log::write(error);
}

}  // namespace

std::unique_ptr<World> WorldFactory::create(Prefs* prefs, const SceneIndex& index,
                                            SceneIndex::ErrorHandler onError) {
    auto world = std::make_unique<World>(prefs);
    // Input first: the UI events of a frame read the touches sampled in it.
    Input::of(*world);
    EventSystem::of(*world);
    // The game's physics setting: ray casts pass through trigger volumes, so an invisible zone
    // never hides what lies behind it (the look ray's prompts, a marker's line of sight).
    world->addSystem<PhysicsWorld>().setQueriesHitTriggers(false);
    world->addSystem<Navigation>().setLayerFolder(layerFolder(index));
    AnimationSystem::of(*world);
    AudioSystem::of(*world);
    loadSounds(*world, index);
    VideoSystem::of(*world);
    QualitySettings::of(*world);
    ScreenLayout::of(*world);
    ScreenComfort::of(*world);
    world->addSystem<LoadedScene>();
    index.install(world->scenes(), std::move(onError));
    return world;
}

std::filesystem::path WorldFactory::layerFolder(const SceneIndex& index) {
    return index.folder().empty() ? std::filesystem::path() : index.folder().parent_path() / "navigation";
}

}  // namespace engine
