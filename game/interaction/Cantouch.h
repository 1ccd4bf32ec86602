#pragma once
// A door or wall that opens with the matching held key or the crowbar.

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine {
class AudioClip;
class AudioSource;
class BoxCollider;
}  // namespace engine

namespace game {

/// A barrier chosen by AllowID: 0 key 1, 1 crowbar, 2 key 2, 5 key 3.
class Cantouch : public engine::Component {
    NW_COMPONENT(Cantouch)
  public:
    /// The barrier's collider, found at creation.
    engine::Ref<engine::BoxCollider> colliders;
    /// Entry 0 the closed look, entry 1 the opened look.
    std::vector<engine::ObjectRef> Element;
    /// Which held item opens it.
    int AllowID = 0;
    /// The barrier's source, found at creation.
    engine::Ref<engine::AudioSource> audioSource;
    /// Entry 0 the unlock sound, entry 1 the breaking sound.
    std::vector<std::shared_ptr<engine::AudioClip>> audioClips;

    /// Finds the collider and the source.
    void start() override;
    /// Opens the barrier when the held item matches it and that item is owned.
    void Open();

  private:
    void playClip(size_t index);
    void applyOwnedCount(int count);
};

}  // namespace game
