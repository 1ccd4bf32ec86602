/*
 * Turns one template plan of a shared scene description into objects by handing it to
 * SceneBuilder, together with the links that lead to the scene's own objects and assets.
 */
#include "engine/scene/JsonTemplate.h"

#include "engine/scene/SceneBuilder.h"
#include "engine/scene/SceneLinks.h"

namespace engine {

JsonTemplate::JsonTemplate(std::shared_ptr<const SceneDescription> description, size_t index,
                           std::shared_ptr<const SceneLinks> scene)
    : description_(std::move(description)), index_(index), scene_(std::move(scene)) {}

GameObject* JsonTemplate::build(World& world) const {
    // The compiler's prototype for type tests has a null description, so building it gives null.
    if (!description_ || index_ >= description_->templates.size()) return nullptr;
    return SceneBuilder::buildTemplate(description_->templates[index_], world, scene_.get());
}

}  // namespace engine
