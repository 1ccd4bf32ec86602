#pragma once
// A template from a scene file: each build makes a fresh copy of its object tree.

#include <memory>

#include "engine/core/Asset.h"

namespace engine {

struct SceneDescription;
struct SceneLinks;

/// An object template written in a scene file's "templates" list.
class JsonTemplate : public ObjectTemplate {
  public:
    /// The template at index `index` of the scene; `scene` is the loaded scene it may refer into.
    JsonTemplate(std::shared_ptr<const SceneDescription> description, size_t index,
                 std::shared_ptr<const SceneLinks> scene);
    /// Builds one copy; null when the template has nothing to build.
    GameObject* build(World& world) const override;

  private:
    std::shared_ptr<const SceneDescription> description_;
    size_t index_;
    std::shared_ptr<const SceneLinks> scene_;
};

}  // namespace engine
