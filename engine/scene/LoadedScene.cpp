/*
 * Clears the links before each release, because templates stored in them hold them too and would
 * keep them alive.
 */
#include "engine/scene/LoadedScene.h"

namespace engine {

LoadedScene::~LoadedScene() {
    if (links_) links_->clear();
}

void LoadedScene::setLinks(std::shared_ptr<SceneLinks> links) {
    if (links_) links_->clear();
    links_ = std::move(links);
}

void LoadedScene::onSceneUnload(World&) {
    if (links_) links_->clear();
    links_.reset();
}

}  // namespace engine
