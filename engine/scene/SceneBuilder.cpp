/*
 * Turns checked plans into live objects in two steps: createTree makes every object and component
 * and notes its address by slot, then writeValues fills the fields. References can therefore point
 * forward, or at each other, without any sorting. BuildScope carries the slot tables between the
 * steps and into the field writers. A scene build also fills the SceneLinks that later template
 * builds read.
 */
#include "engine/scene/SceneBuilder.h"

#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/scene/JsonTemplate.h"
#include "engine/scene/LoadedScene.h"

namespace engine {

GameObject& SceneBuilder::createTree(const ObjectPlan& plan, World& world, GameObject* parent,
                                     BuildScope& scope, Created& created) {
    GameObject& object = world.createObject(plan.name, parent);
    object.setTag(plan.tag);
    Transform& t = object.transform();
    t.setLocalPosition(plan.position);
    t.setLocalEulerAngles(plan.rotation);
    t.setLocalScale(plan.scale);
    scope.objects[plan.slot] = &object;
    // Components keep the order of the file. The created list points into the plan, so the
    // description must stay alive until writeValues has run.
    for (const ComponentPlan& c : plan.components) {
        Component& component = object.addComponent(c.type->createComponent());
        component.setEnabled(c.enabled);
        scope.components[c.slot] = &component;
        created.emplace_back(&c, &component);
    }
    for (const ObjectPlan& child : plan.children) createTree(child, world, &object, scope, created);
    object.setActive(plan.active);
    return object;
}

// Must run after createTree has returned for the root: a writer looks its target up by slot, and a
// slot not yet filled would give null.
void SceneBuilder::writeValues(const Created& created, const BuildScope& scope) {
    for (const auto& [plan, component] : created) {
        void* self = plan->type->componentSelf(component);
        for (const FieldValue& v : plan->values) v.write(v.field->address(self), scope);
    }
}

void SceneBuilder::buildScene(const std::shared_ptr<const SceneDescription>& scene, World& world) {
    LoadedScene* loaded = world.system<LoadedScene>();
    if (!loaded) loaded = &world.addSystem<LoadedScene>();
    auto links = std::make_shared<SceneLinks>();
    // Storing the new links first makes LoadedScene clear those of the scene before.
    loaded->setLinks(links);

    // Assets exist first (empty), so that components and templates can hold them.
    for (const AssetPlan& a : scene->assets) {
        links->assets.push_back(a.type->createAsset());
        links->assets.back()->name = a.name;
    }
    for (size_t k = 0; k < scene->templates.size(); ++k) {
        // Templates follow the assets, in the order in which the compiler numbered them: with two
        // assets, the first template is slot 2.
        links->assets.push_back(std::make_shared<JsonTemplate>(scene, k, links));
        links->assets.back()->name = scene->templates[k].name;
    }

    BuildScope scope;
    scope.objects.resize(scene->objectCount);
    scope.components.resize(scene->componentCount);
    scope.scene = links.get();
    Created created;
    for (const ObjectPlan& o : scene->objects) createTree(o, world, nullptr, scope, created);
    writeValues(created, scope);
    // Only the assets have values to write; the index stops before the templates that share the
    // links list.
    for (size_t i = 0; i < scene->assets.size(); ++i) {
        void* self = scene->assets[i].type->assetSelf(links->assets[i].get());
        for (const FieldValue& v : scene->assets[i].values) v.write(v.field->address(self), scope);
    }
    // Until these lists are filled, a template's reference to a scene object or component resolves
    // to null.
    for (GameObject* o : scope.objects) links->objects.emplace_back(o);
    for (Component* c : scope.components) links->components.emplace_back(c);
}

// Slots count from zero within the template, so each copy gets tables of its own; references to
// the scene go through the links instead.
GameObject* SceneBuilder::buildTemplate(const TemplatePlan& plan, World& world, const SceneLinks* scene) {
    BuildScope scope;
    scope.objects.resize(plan.objectCount);
    scope.components.resize(plan.componentCount);
    scope.scene = scene;
    Created created;
    GameObject& root = createTree(plan.root, world, nullptr, scope, created);
    writeValues(created, scope);
    return &root;
}

}  // namespace engine
