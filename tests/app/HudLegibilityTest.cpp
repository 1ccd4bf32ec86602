// The shipped HUD can be read: the words on a button stand out from the button's own image.
// A white image under the default white label is a blank white box on screen.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/prefs/Prefs.h"
#include "engine/scene/SceneIndex.h"
#include "engine/scene/WorldFactory.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"

namespace {

namespace fs = std::filesystem;

float luminance(const engine::Color& c) {
    return 0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b;
}

// How far a label's pixels stand out from its image drawn over a dark view (0 to 1).
float contrast(const engine::Color& label, const engine::Color& image) {
    const float under = luminance(image) * image.a;
    return label.a * std::abs(luminance(label) - under);
}

TEST(HudLegibility, EveryLabelOnAnImageStandsOutFromIt) {
    constexpr float kLeastContrast = 0.3f;
    engine::SceneIndex index;
    engine::LoadError error;
    ASSERT_TRUE(index.load(fs::path(NW_SOURCE_DIR) / "content/scenes/index.json", error)) << error.message();
    std::string unreadable;
    for (int i = 0; i < 13; ++i) {
        if (!index.entry(i)) continue;
        auto prefs = engine::Prefs::inMemory();
        auto world = engine::WorldFactory::create(prefs.get(), index);
        ASSERT_TRUE(world->startAt(i)) << "scene " << i;
        for (const engine::GameObject* o : world->objects()) {
            const engine::Image* image = o->getComponent<engine::Image>();
            if (!image) continue;
            for (const engine::Transform* child : o->transform().children()) {
                const engine::Label* label = child->gameObject().getComponent<engine::Label>();
                if (label && contrast(label->color, image->color) < kLeastContrast)
                    unreadable += "scene " + std::to_string(i) + ": " + child->gameObject().name() + " on " +
                                  o->name() + "\n";
            }
        }
    }
    EXPECT_EQ(unreadable, "");
}

}  // namespace
