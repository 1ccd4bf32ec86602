#pragma once
// Builds checked scene descriptions into a World. Building cannot fail: every fault was
// found when the file was checked.

#include <memory>
#include <utility>
#include <vector>

#include "engine/scene/SceneDescription.h"

namespace engine {

class World;

/// Creates the objects, components and assets that a description lists.
class SceneBuilder {
  public:
    /// Builds the whole scene into the World and records its links for the templates.
    static void buildScene(const std::shared_ptr<const SceneDescription>& scene, World& world);
    /// Builds one copy of a template (creation steps not yet run) and returns its root.
    static GameObject* buildTemplate(const TemplatePlan& plan, World& world, const SceneLinks* scene);

  private:
    using Created = std::vector<std::pair<const ComponentPlan*, Component*>>;
    static GameObject& createTree(const ObjectPlan& plan, World& world, GameObject* parent, BuildScope& scope,
                                  Created& created);
    static void writeValues(const Created& created, const BuildScope& scope);
};

}  // namespace engine
