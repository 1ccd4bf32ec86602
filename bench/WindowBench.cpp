// The windowed frame of the shipped scene with the most renderers, drawn at 1280x720 (on
// Mesa's software renderer under Xvfb when there is no display), against a bare OpenGL loop
// that draws the same triangles with the same shaders and post-processing, in the same run,
// without reading the World or drawing the HUD. Reports the draw calls per frame, and the heap
// allocations of a steady drawn frame and of a whole pass of the window's loop (events, the
// World's frame, the drawing, the store's notice, the swap). A HUD of panels nested deep, each
// faded by a canvas group, is drawn by the HUD pass alone, and the canvas-group alphas of its
// graphics (and of the biggest scene's) are timed on their own.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

#include "app/window/GameWindow.h"
#include "app/window/WindowGame.h"
#include "bench/AllocationCounter.h"
#include "bench/RatioReporter.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/DrawList.h"
#include "engine/render/RenderQuality.h"
#include "engine/render/Renderer.h"
#include "engine/render/gl/FrameRenderer.h"
#include "engine/render/gl/OffscreenTarget.h"
#include "engine/render/gl/PostProcess.h"
#include "engine/render/gl/SceneRenderer.h"
#include "engine/scene/SceneIndex.h"
#include "engine/scene/WorldFactory.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"

namespace {

constexpr glm::ivec2 kSize{1280, 720};
constexpr int kWarmUpFrames = 90;

// The hidden window, its context and the shipped scene with the most renderers.
struct Stage {
    std::unique_ptr<app::GameWindow> window;
    std::unique_ptr<engine::Prefs> prefs = engine::Prefs::inMemory();
    engine::SceneIndex index;
    std::unique_ptr<engine::World> world;
    int scene = -1;

    Stage() {
        std::string error;
        app::WindowOptions options;
        options.size = kSize;
        options.hidden = true;
        window = app::GameWindow::open(options, error);
        if (!window) {
            std::fprintf(stderr, "window bench: %s\n", error.c_str());
            return;
        }
        engine::LoadError loadError;
        index.load(NW_SOURCE_DIR "/content/scenes/index.json", loadError);
        size_t most = 0;
        for (int i = 0; i <= 12; ++i) {
            const size_t n = renderersOf(i);
            if (n > most) most = n, scene = i;
        }
        world = load(scene);
    }
    std::unique_ptr<engine::World> load(int i) {
        auto w = engine::WorldFactory::create(prefs.get(), index);
        engine::Input::of(*w).setScreenSize(glm::vec2(kSize));
        if (!w->startAt(i)) return w;
        w->stepFrames(kWarmUpFrames);
        return w;
    }
    size_t renderersOf(int i) {
        if (!index.entry(i)) return 0;
        return load(i)->findAll<engine::Renderer>().size();
    }
};

Stage& stage() {
    static Stage s;
    return s;
}

// Readies the renderer with the game's font; a failure skips the benchmark with its reason.
bool initRenderer(engine::FrameRenderer& renderer, benchmark::State& state) {
    std::string error;
    if (renderer.init(engine::FontLibrary::defaultPath(), error)) return true;
    state.SkipWithError(error.c_str());
    return false;
}

void BM_WindowFrame(benchmark::State& state) {
    Stage& s = stage();
    if (!s.window || !s.world) return state.SkipWithError("no display");
    engine::FrameRenderer renderer;
    if (!initRenderer(renderer, state)) return;
    engine::OffscreenTarget target(kSize);
    renderer.render(*s.world, kSize, 0, target.framebuffer());  // texts and buffers made once
    long allocs = 0;
    for (auto _ : state) {
        const long before = bench::threadAllocations;
        renderer.render(*s.world, kSize, 0, target.framebuffer());
        allocs += bench::threadAllocations - before;
        glFinish();
    }
    state.counters["allocs_per_frame"] =
        static_cast<double>(allocs) / static_cast<double>(state.iterations());
    state.counters["draw_calls"] = renderer.stats().drawCalls;
    state.counters["triangles"] = static_cast<double>(renderer.stats().triangles);
    state.counters["scene"] = s.scene;
}
BENCHMARK(BM_WindowFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

// One pass of the window's loop on the same scene: the World steps, is drawn and swapped.
void BM_WindowLoopPass(benchmark::State& state) {
    Stage& s = stage();
    if (!s.window || !s.world) return state.SkipWithError("no display");
    engine::FrameRenderer renderer;
    if (!initRenderer(renderer, state)) return;
    s.world->time().targetFrameRate = 0;  // no pacing: the loop runs as fast as it can
    app::WindowGame game(*s.window, *s.world, renderer);
    // The window settles and the texts are made; the clock's earlier texts are given up, so
    // that its next ones reuse their entries (150 passes: more than two keeping spells).
    for (int i = 0; i < 150; ++i) game.frame();
    long allocs = 0;
    for (auto _ : state) {
        const long before = bench::threadAllocations;
        game.frame();
        allocs += bench::threadAllocations - before;
    }
    state.counters["allocs_per_frame"] =
        static_cast<double>(allocs) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_WindowLoopPass)->Unit(benchmark::kMillisecond)->UseRealTime();

// The drawn colour of every graphic, as a HUD pass asks for it.
void alphasOf(benchmark::State& state, const std::vector<const engine::Graphic*>& graphics) {
    for (auto _ : state) {
        float sum = 0.f;
        for (const engine::Graphic* g : graphics) sum += g->drawnColor().a;
        benchmark::DoNotOptimize(sum);
    }
    state.counters["graphics"] = static_cast<double>(graphics.size());
}

// What one drawn frame of the biggest scene spends on canvas-group alphas at most: the drawn
// colour of every graphic under its canvases, as if every panel were open.
void BM_GroupAlphasBiggestScene(benchmark::State& state) {
    Stage& s = stage();
    if (!s.world) return state.SkipWithError("no scene");
    std::vector<const engine::Graphic*> graphics;
    for (const engine::Graphic* g : s.world->findAll<engine::Graphic>(true))
        if (g->gameObject().getComponent<engine::RectTransform>()) graphics.push_back(g);
    alphasOf(state, graphics);
    double ancestors = 0, most = 0;
    for (const engine::Graphic* g : graphics) {
        double own = 0;
        for (const engine::Transform* t = g->transform().parent(); t; t = t->parent()) ++own;
        ancestors += own;
        most = std::max(most, own);
    }
    state.counters["mean_ancestors"] =
        graphics.empty() ? 0 : ancestors / static_cast<double>(graphics.size());
    state.counters["most_ancestors"] = most;
}
BENCHMARK(BM_GroupAlphasBiggestScene)->Unit(benchmark::kMicrosecond);

// The same triangles, shaders and post-processing from a draw list gathered once.
void BM_BareOpenGl(benchmark::State& state) {
    Stage& s = stage();
    if (!s.window || !s.world) return state.SkipWithError("no display");
    engine::SceneRenderer scene;
    engine::PostProcess post;
    std::string error;
    if (!scene.init(error) || !post.init(error)) return state.SkipWithError(error.c_str());
    engine::OffscreenTarget target(kSize);
    const engine::RenderQuality quality = engine::RenderQuality::forLevel(5);
    engine::DrawList list;
    list.gather(*s.world, quality.maxLights);
    const float aspect = static_cast<float>(kSize.x) / static_cast<float>(kSize.y);
    for (auto _ : state) {
        scene.draw(list, quality, kSize, aspect);
        glBindFramebuffer(GL_FRAMEBUFFER, target.framebuffer());
        post.draw(scene.colorTexture(), kSize, {});
        glFinish();
    }
    state.counters["draw_calls"] = scene.drawCalls() + 1;
}
BENCHMARK(BM_BareOpenGl)->Unit(benchmark::kMillisecond)->UseRealTime();

// Panels nested `depth` deep, each with a canvas group and four images and two labels. Only one
// World may exist at a time: the deep HUD's benchmarks come last and give up the scene's World
// that the ones above share.
struct DeepHud {
    engine::World world;
    std::vector<const engine::Graphic*> graphics;

    explicit DeepHud(int depth) {
        engine::Input::of(world).setScreenSize(glm::vec2(kSize));
        engine::GameObject* panel = &world.createObject("Canvas");
        panel->addComponent<engine::Canvas>().referenceResolution = glm::vec2(kSize);
        panel->addComponent<engine::RectTransform>().sizeDelta = glm::vec2(kSize);
        for (int level = 0; level < depth; ++level) {
            panel = &world.createObject("Panel", panel);
            panel->addComponent<engine::RectTransform>().sizeDelta = {1200.f - level * 40.f,
                                                                      680.f - level * 20.f};
            panel->addComponent<engine::CanvasGroup>().alpha = 0.97f;
            for (int i = 0; i < 6; ++i) {
                engine::GameObject& o = world.createObject("Widget", panel);
                auto& rect = o.addComponent<engine::RectTransform>();
                rect.sizeDelta = {90.f, 40.f};
                rect.anchoredPosition = {-400.f + i * 150.f, 250.f - level * 30.f};
                if (i < 4) {
                    graphics.push_back(&o.addComponent<engine::Image>());
                } else {
                    auto& label = o.addComponent<engine::Label>();
                    label.text = i == 4 ? "Settings" : "Back";
                    label.fontSize = 24.f;
                    graphics.push_back(&label);
                }
            }
        }
    }
};

// The HUD pass over the deep HUD (its texts made once before).
void BM_HudDeepNesting(benchmark::State& state) {
    Stage& s = stage();
    if (!s.window) return state.SkipWithError("no display");
    engine::FrameRenderer renderer;
    if (!initRenderer(renderer, state)) return;
    s.world.reset();
    DeepHud hud(static_cast<int>(state.range(0)));
    engine::OffscreenTarget target(kSize);
    glBindFramebuffer(GL_FRAMEBUFFER, target.framebuffer());
    renderer.hud().draw(hud.world, kSize);
    long allocs = 0;
    for (auto _ : state) {
        const long before = bench::threadAllocations;
        renderer.hud().draw(hud.world, kSize);
        allocs += bench::threadAllocations - before;
        glFinish();
    }
    state.counters["allocs_per_frame"] =
        static_cast<double>(allocs) / static_cast<double>(state.iterations());
    state.counters["graphics"] = static_cast<double>(hud.graphics.size());
}
BENCHMARK(BM_HudDeepNesting)->Arg(4)->Arg(16)->Unit(benchmark::kMicrosecond)->UseRealTime();

void BM_GroupAlphasDeepHud(benchmark::State& state) {
    stage().world.reset();
    const DeepHud hud(static_cast<int>(state.range(0)));
    alphasOf(state, hud.graphics);
}
BENCHMARK(BM_GroupAlphasDeepHud)->Arg(4)->Arg(16)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    auto& r = bench::runAll(argc, argv);
    r.counterAtMost("window: draw calls per frame of the biggest scene", "BM_WindowFrame/real_time",
                    "draw_calls", 100);
    r.counterAtMost("window: heap allocations per drawn frame", "BM_WindowFrame/real_time",
                    "allocs_per_frame", 0);
    r.counterAtMost("window: heap allocations per HUD pass of a deep HUD", "BM_HudDeepNesting/16/real_time",
                    "allocs_per_frame", 0);
    r.counterAtMost("window: heap allocations per pass of the loop", "BM_WindowLoopPass/real_time",
                    "allocs_per_frame", 0);
    r.ratioAtMost("window: frame / bare OpenGL drawing the same", "BM_WindowFrame/real_time",
                  "BM_BareOpenGl/real_time", 1.5);
    benchmark::Shutdown();
    return 0;
}
