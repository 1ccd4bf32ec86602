// The windowed frame of the shipped scene with the most renderers, drawn at 1280x720 (on
// Mesa's software renderer under Xvfb when there is no display), against a bare OpenGL loop
// that draws the same triangles with the same shaders and post-processing, in the same run,
// without reading the World or drawing the HUD. Reports the draw calls per frame, and the heap
// allocations of a steady drawn frame and of a whole pass of the window's loop (events, the
// World's frame, the drawing, the store's notice, the swap).

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>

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

void BM_WindowFrame(benchmark::State& state) {
    Stage& s = stage();
    if (!s.window || !s.world) return state.SkipWithError("no display");
    engine::FrameRenderer renderer;
    std::string error;
    if (!renderer.init(engine::FontLibrary::defaultPath(), error)) return state.SkipWithError(error.c_str());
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
    std::string error;
    if (!renderer.init(engine::FontLibrary::defaultPath(), error)) return state.SkipWithError(error.c_str());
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

}  // namespace

int main(int argc, char** argv) {
    auto& r = bench::runAll(argc, argv);
    r.counterAtMost("window: draw calls per frame of the biggest scene", "BM_WindowFrame/real_time",
                    "draw_calls", 100);
    r.counterAtMost("window: heap allocations per drawn frame", "BM_WindowFrame/real_time",
                    "allocs_per_frame", 0);
    r.counterAtMost("window: heap allocations per pass of the loop", "BM_WindowLoopPass/real_time",
                    "allocs_per_frame", 0);
    r.ratioAtMost("window: frame / bare OpenGL drawing the same", "BM_WindowFrame/real_time",
                  "BM_BareOpenGl/real_time", 1.5);
    benchmark::Shutdown();
    return 0;
}
