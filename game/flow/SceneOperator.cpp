/*
 * Carries a door's choice across a scene change through static fields. `update` mirrors
 * `Whatscene` into the store, `Playsound` and `OutCemitery` run as steps of the transition, and in
 * the new scene `awake` uses `post` to place the player. The scene load works from the stored
 * code, so an `update` must run between the door's touch and `OutCemitery`.
 */
#include "game/flow/SceneOperator.h"

#include "engine/anim/Animator.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/state/HeldKeys.h"
#include "game/state/Keys.h"
#include "game/state/Store.h"

namespace game {

namespace {
const HeldKeys& heldKeys() {
    static const HeldKeys keys{{Keys::Panel, &SceneOperator::Whatscene}};
    return keys;
}
// Destination 6 has no entry in `destinationScene`, so its transition plays but the player stays
// in the current scene.
constexpr int kStayDestination = 6;
constexpr int kLadderExtraDestination = 5;
}  // namespace

NW_REGISTER(SceneOperator) {
    type.field("clips", &SceneOperator::clips);
    type.field("extra", &SceneOperator::extra);
    type.field("trans", &SceneOperator::trans);
    type.field("cam", &SceneOperator::cam);
    type.field("camfollow", &SceneOperator::camfollow);
    type.field("anims", &SceneOperator::anims);
    type.field("isopening", &SceneOperator::isopening);
    type.field("openingtranform", &SceneOperator::openingtranform);
    type.field("cameraport1", &SceneOperator::cameraport1);
    type.field("cameraport2", &SceneOperator::cameraport2);
    type.field("port1", &SceneOperator::port1);
    type.field("port2", &SceneOperator::port2);
    type.operation("Playsound", &SceneOperator::Playsound);
    type.operation("OutCemitery", &SceneOperator::OutCemitery);
    type.operation("Openning", &SceneOperator::Openning);
}

// `forenemies` is reset even in scenes that do not place the player. A `post` other than 0 or 1
// leaves the player and cameras where the scene put them.
void SceneOperator::awake() {
    forenemies = isopening;
    if (!openingtranform) return;
    if (post == 0) place(port1, cameraport1);
    if (post == 1) place(port2, cameraport2);
}

// A missing object skips just the moves that need it. The camera and its follow target take the
// same port, so they start out at one point with one rotation.
void SceneOperator::place(const engine::ObjectRef& body, const engine::ObjectRef& camera) const {
    engine::GameObject* player = trans.get();
    engine::GameObject* playerPort = body.get();
    engine::GameObject* camPort = camera.get();
    engine::GameObject* cameras[] = {cam.get(), camfollow.get()};
    if (player && playerPort) player->transform().setPosition(playerPort->transform().position());
    for (engine::GameObject* c : cameras)
        if (c && camPort) c->transform().setPosition(camPort->transform().position());
    if (player && playerPort) player->transform().setRotation(playerPort->transform().rotation());
    for (engine::GameObject* c : cameras)
        if (c && camPort) c->transform().setRotation(camPort->transform().rotation());
}

void SceneOperator::start() {
    // This has to come before the first `update`, which would otherwise write the static's current
    // value over the stored destination.
    heldKeys().load(world());
    transound = gameObject().getComponent<engine::AudioSource>();
}

void SceneOperator::update() {
    heldKeys().save(world());
}

// Besides the sound, this decides whether the ghosts may hunt: an ordinary door sets `forenemies`
// to false, a ladder-type door to true, even when the clip is missing. A ladder-type door to
// destination 5 returns early and leaves the flag as it was.
void SceneOperator::Playsound() {
    if (isLadder) {
        if (Whatscene == kLadderExtraDestination) {
            playClip(extra);
            return;
        }
        if (!clips.empty()) playClip(clips[0]);
        forenemies = true;
        return;
    }
    forenemies = false;
    if (clips.size() > 1) playClip(clips[1]);
}

void SceneOperator::playClip(const std::shared_ptr<engine::AudioClip>& clip) const {
    engine::AudioSource* source = transound.get();
    if (!source || !clip) return;
    source->clip = clip;
    source->play();
}

// Codes 0 to 5 lead to the scene numbered code + 3, so 2 gives 5 and 5 gives 8. Code 7 breaks that
// pattern and gives scene 2.
int SceneOperator::destinationScene(int destination) {
    switch (destination) {
        case 0:
            return 3;
        case 1:
            return 4;
        case 2:
            return 5;
        case 3:
            return 6;
        case 4:
            return 7;
        case 5:
            return 8;
        case 7:
            return 2;
        default:
            return -1;
    }
}

void SceneOperator::OutCemitery() {
    const int destination = Store::getInt(world(), Keys::Panel);
    if (destination == kStayDestination) engine::Log::write("Successfully");
    const int scene = destinationScene(destination);
    // Code 6 and unknown codes arrive here as -1 and load nothing.
    if (scene >= 0) world().loadScene(scene);
}

void SceneOperator::Openning() {
    world().loadScene(3);
}

}  // namespace game
