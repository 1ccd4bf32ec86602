// A panel fading through its canvas group fades every widget in it alike: an image and a
// slider side by side are drawn over black at the same share of their full brightness.

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "tests/window/WindowTest.h"

namespace windowtest {
namespace {

constexpr glm::ivec2 kSize{640, 360};

class HudFadeTest : public WindowTest {
  protected:
    HudFadeTest() : WindowTest("nightward-hud-fade-test") {}
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(openWindow(kSize));
        makeWorld(kSize);
        engine::GameObject& panel = world->createObject("Panel", &addScreenCanvas(kSize));
        fillParent(panel.addComponent<engine::RectTransform>());
        group = &panel.addComponent<engine::CanvasGroup>();
        image = &widget(panel, "Image", {-150, 0});
        image->addComponent<engine::Image>().color = {0.92f, 0.9f, 0.85f, 1.f};
        slider = &widget(panel, "Slider", {150, 0});
        slider->addComponent<engine::Slider>().value = 0.5f;  // the knob sits at the centre
    }
    engine::GameObject& widget(engine::GameObject& panel, const char* name, glm::vec2 at) {
        engine::GameObject& o = world->createObject(name, &panel);
        auto& rect = o.addComponent<engine::RectTransform>();
        rect.sizeDelta = {160, 40};
        rect.anchoredPosition = at;
        return o;
    }
    // The red level of a pixel just above the widget's centre (on the slider, the knob clear
    // of the track) with the HUD drawn over black.
    int redNearCentre(const engine::GameObject& o) {
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        renderer.hud().draw(*world, kSize);
        glFinish();
        const engine::Vec2 c = o.getComponent<engine::RectTransform>()->screenRect().center();
        unsigned char rgba[4] = {};
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(static_cast<int>(c.x), static_cast<int>(c.y) + 8, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
        return rgba[0];
    }

    engine::CanvasGroup* group = nullptr;
    engine::GameObject* image = nullptr;
    engine::GameObject* slider = nullptr;
};

TEST_F(HudFadeTest, ASliderFadesWithItsPanelAsAnImageDoes) {
    const int imageFull = redNearCentre(*image), sliderFull = redNearCentre(*slider);
    ASSERT_GT(imageFull, 200);
    ASSERT_GT(sliderFull, 200) << "the knob is drawn at the slider's centre";
    group->alpha = 0.5f;
    EXPECT_NEAR(redNearCentre(*image), imageFull / 2, 3);
    EXPECT_NEAR(redNearCentre(*slider), sliderFull / 2, 3) << "the knob fades with the panel";
    group->alpha = 0.f;
    EXPECT_EQ(redNearCentre(*image), 0);
    EXPECT_EQ(redNearCentre(*slider), 0) << "a panel faded out shows no slider";
    group->setEnabled(false);
    EXPECT_EQ(redNearCentre(*slider), sliderFull) << "a disabled group fades nothing";
}

}  // namespace
}  // namespace windowtest
