#pragma once
// The service that holds the loaded scene's links (its objects, components and assets by
// slot) for as long as the scene is loaded.

#include <memory>

#include "engine/core/System.h"
#include "engine/scene/SceneLinks.h"

namespace engine {

/// Keeps the current scene's assets alive and lets go of them when the scene unloads.
class LoadedScene : public System {
  public:
    ~LoadedScene() override;
    /// Holds the scene's links only: the frame never calls it.
    PhaseSet phases() const override { return 0; }
    /// The links of the scene just built.
    void setLinks(std::shared_ptr<SceneLinks> links);
    /// The links of the loaded scene (null before the first scene file is built).
    const SceneLinks* links() const { return links_.get(); }
    /// Templates hold the links too; clearing them here breaks that cycle.
    void onSceneUnload(World& world) override;

  private:
    std::shared_ptr<SceneLinks> links_;
};

}  // namespace engine
