// The window's loop with injected SDL events: the mouse is a finger that clicks HUD buttons,
// keys press the controls they stand for, and losing focus flushes the store and holds the game.

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "app/window/GameWindow.h"
#include "app/window/WindowGame.h"
#include "engine/core/Log.h"
#include "engine/core/TemporaryFolder.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/gl/FrameRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/Texts.h"
#include "tests/window/WindowTest.h"

namespace windowtest {

/// Counts the clicks of the buttons bound to it.
class ClickCounter : public engine::Component {
    NW_COMPONENT(ClickCounter)
  public:
    // Raised by "Count" alone; "Onflash" has its own counter, so a test can tell which of the two
    // buttons was pressed.
    int clicks = 0;
    void Count() { ++clicks; }
    void Onflash() { ++torches; }
    int torches = 0;
};

// addButton looks operations up by these strings, so they must match the names the fixture passes.
NW_REGISTER(ClickCounter) {
    type.operation("Count", &ClickCounter::Count);
    type.operation("Onflash", &ClickCounter::Onflash);
}

namespace {

constexpr glm::ivec2 kSize{640, 360};

class WindowGameTest : public WindowTest {
  protected:
    WindowGameTest() : WindowTest("nightward-window-test") {}
    // The order matters: the counter needs the world, addButton binds to the counter, and the game
    // starts last, on a finished scene.
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(openWindow(kSize));
        makeWorld(kSize);
        engine::EventSystem::of(*world);
        counter = &world->createObject("Counter").addComponent<ClickCounter>();
        engine::GameObject& canvas = addScreenCanvas(kSize);
        button = &addButton(canvas, "Count", {-150, 0});
        addButton(canvas, "Onflash", {150, 0});
        startGame();
    }
    // Also called by the test that replaces the world, since a WindowGame is built on one
    // particular world.
    void startGame() {
        game = std::make_unique<app::WindowGame>(*window, *world, renderer);
        frames(3);  // the window settles (its own focus events come and go)
    }
    // Places a 120 by 80 button at an offset from its anchor and binds its click to the named
    // operation of the shared counter. The name of the operation also goes into the object's name.
    // The counter must exist before this is called.
    engine::GameObject& addButton(engine::GameObject& canvas, const char* operation, glm::vec2 at) {
        engine::GameObject& o = world->createObject(std::string("Button") + operation, &canvas);
        auto& rect = o.addComponent<engine::RectTransform>();
        rect.sizeDelta = {120, 80};
        rect.anchoredPosition = at;
        o.addComponent<engine::Image>();
        auto& b = o.addComponent<engine::Button>();
        engine::Binding binding;
        binding.target = engine::Ref<engine::Component>(counter);
        binding.operation = ClickCounter::staticType().operation(operation);
        b.onClick.push_back(binding);
        return o;
    }
    // The store as a second process (`nightward prefs`) reads it from disk.
    std::string storeOnDisk() {
        // A separate process cannot see this one's memory, so values still waiting for a flush do
        // not appear in its output.
        const std::string command = std::string(NW_GAME_BINARY) + " prefs --prefs " + folder.file("prefs.db");
        std::FILE* pipe = popen(command.c_str(), "r");
        if (!pipe) return "";
        std::string printed;
        char buffer[256];
        while (std::fgets(buffer, sizeof buffer, pipe)) printed += buffer;
        // A failing command fails the test and shows what it printed; the text is still returned
        // to the caller.
        EXPECT_EQ(pclose(pipe), 0) << printed;
        return printed;
    }
    // Bright notice-coloured pixels inside the notice's band when the game's notice is drawn
    // over a black frame (read before the swap, which leaves the back buffer undefined).
    int noticePixels() {
        const engine::ScreenRect band = app::StoreNotice::rect(kSize);
        // glReadPixels takes the lower left corner of the block, with y running upwards, so the
        // band's minimum is its origin.
        const int x = static_cast<int>(band.min.x), y = static_cast<int>(band.min.y);
        const int w = static_cast<int>(band.size().x), h = static_cast<int>(band.size().y);
        std::vector<unsigned char> rgba(static_cast<size_t>(w * h * 4));
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        // Only the notice is drawn, for language 0, so the game's buttons cannot add to the count.
        game->notice().draw(renderer.hud(), kSize, 0);
        glFinish();
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(x, y, w, h, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
        int count = 0;
        // A pixel counts when red and green are bright and blue is more than 40 below red. White
        // fails, as 255 is not below 215, and the black background fails on red.
        for (size_t i = 0; i < rgba.size(); i += 4)
            if (rgba[i] > 150 && rgba[i + 1] > 110 && rgba[i + 2] < rgba[i] - 40) ++count;
        return count;
    }
    // SDL copies the event into its queue and returns 1 when it was added. The cast only serves
    // SDL's non-const parameter.
    static void push(const SDL_Event& e) { ASSERT_EQ(SDL_PushEvent(const_cast<SDL_Event*>(&e)), 1); }
    void mouse(Uint32 type, glm::ivec2 at) {
        SDL_Event e{};
        e.type = type;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = at.x;
        e.button.y = at.y;
        e.button.windowID = SDL_GetWindowID(window->sdl());
        push(e);
    }
    void windowEvent(Uint8 what) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = what;
        e.window.windowID = SDL_GetWindowID(window->sdl());
        push(e);
    }
    // Queues the press and the release together. The same event is reused, so the release carries
    // the same key code.
    void key(SDL_Keycode code) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.sym = code;
        push(e);
        e.type = SDL_KEYUP;
        push(e);
    }

    // Both point into the world made by SetUp and are not renewed when a test replaces that world,
    // so they must not be used after such a reset.
    ClickCounter* counter = nullptr;
    engine::GameObject* button = nullptr;
};

TEST_F(WindowGameTest, MouseClickOnAButtonCallsItsBindingAndAMissDoesNot) {
    // The Count button's centre: 150 px left of the window's centre (window y runs downwards).
    const glm::ivec2 onButton{kSize.x / 2 - 150, kSize.y / 2};
    // Press and release are each followed by frames, so the loop sees a finger held down before it
    // lifts. The point is {170, 180}.
    mouse(SDL_MOUSEBUTTONDOWN, onButton);
    frames(2);
    mouse(SDL_MOUSEBUTTONUP, onButton);
    frames(2);
    EXPECT_EQ(counter->clicks, 1);
    // Both buttons reach only 40 px above and below the middle, from y 140 to 220, so this point
    // near the top left corner misses them.
    mouse(SDL_MOUSEBUTTONDOWN, {20, 20});
    frames(2);
    mouse(SDL_MOUSEBUTTONUP, {20, 20});
    frames(2);
    EXPECT_EQ(counter->clicks, 1) << "a click beside every button presses none";
    EXPECT_EQ(counter->torches, 0);
}

TEST_F(WindowGameTest, TheTorchKeyPressesTheButtonBoundToTheTorch) {
    key(SDLK_f);
    frames(4);
    EXPECT_EQ(counter->torches, 1);
    EXPECT_EQ(counter->clicks, 0);
}

TEST_F(WindowGameTest, FocusLossFlushesTheStoreForAnotherProcessAndHoldsTheGame) {
    prefs->setInt("Progressing", 7);  // in memory only until a flush
    windowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    frames(1);
    EXPECT_TRUE(game->held());
    // Read after the frame that handled the focus loss, so the comparison covers only frames run
    // while held.
    const uint64_t heldAt = world->time().frameCount;
    frames(3);
    EXPECT_EQ(world->time().frameCount, heldAt) << "nothing moves while the game is in the background";

    // Read before focus returns, so the value must have been written while the game was losing
    // focus or held.
    const std::string printed = storeOnDisk();
    EXPECT_NE(printed.find("Progressing"), std::string::npos) << printed;
    EXPECT_NE(printed.find('7'), std::string::npos) << printed;

    windowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
    frames(2);
    EXPECT_FALSE(game->held());
    EXPECT_GT(world->time().frameCount, heldAt);
}

TEST_F(WindowGameTest, ClosingTheWindowFlushesAndEndsTheLoop) {
    prefs->setInt("Lang", 3);
    SDL_Event e{};
    e.type = SDL_QUIT;
    push(e);
    // The loop's false result is what is tested, so frame() is called directly. The game and the
    // store are still alive when the disk is read below, so the flush cannot come from their
    // destruction.
    EXPECT_FALSE(game->frame());
    const std::string printed = storeOnDisk();
    EXPECT_NE(printed.find("Lang"), std::string::npos) << printed;
}

}  // namespace
}  // namespace windowtest

namespace windowtest {
namespace {

TEST_F(WindowGameTest, AStoreThatCannotBeOpenedIsToldOnScreenAndASoundOneIsNot) {
    EXPECT_EQ(game->notice().text(0), "");
    EXPECT_EQ(noticePixels(), 0);

    // Taken down from the user to the used: the game refers to the world, so it goes first, and
    // both are gone before the store is replaced.
    game.reset();
    world.reset();
    prefs = engine::Prefs::open(folder.path().string());  // a folder: the game plays in memory
    ASSERT_TRUE(prefs);
    makeWorld(kSize);
    startGame();
    EXPECT_EQ(game->notice().text(0), game::Texts::StoreMemoryOnly.forms[0]);
    EXPECT_GT(noticePixels(), 50);
}

TEST(StoreNotice, ShowsTheNewestStoreLineForSomeSecondsAndIgnoresOtherLines) {
    app::StoreNotice notice;
    std::vector<std::string> log{"scene: loaded 0",
                                 "preferences: /x is read-only; changes are kept in memory only"};
    notice.read(log);
    EXPECT_EQ(notice.text(0), game::Texts::StoreMemoryOnly.forms[0]);
    // Half a second short of the limit the notice still shows; one more second takes it half a
    // second past, and it is gone.
    notice.pass(app::StoreNotice::kShownSeconds - 0.5f);
    EXPECT_NE(notice.text(0), "");
    notice.pass(1.f);
    EXPECT_EQ(notice.text(0), "");
    notice.read(log);  // lines already read are not shown again
    EXPECT_EQ(notice.text(0), "");
    // A new line from elsewhere neither shows a notice nor brings back the expired one.
    log.push_back("scene: step");
    notice.read(log);
    EXPECT_EQ(notice.text(0), "");
    log.push_back("preferences: could not save to /x (disk full); values are kept in memory and saved later");
    notice.read(log);
    EXPECT_EQ(notice.text(0), game::Texts::StoreSaveFailing.forms[0]);
    // Four lines have been read by now. The empty log marks the clearing, so the single line that
    // follows counts as new though the log is shorter than before.
    notice.read({});  // a cleared log, then a new line
    notice.read({"preferences: saved to /x again"});
    EXPECT_EQ(notice.text(0), game::Texts::StoreSavedAgain.forms[0]);
}

// What each of the store's lines means for the player, in the five languages.
struct NoticeCase {
    // Written without the "preferences: " prefix, which the test puts in front.
    const char* line;
    const game::LocalizedText* meaning;
};

// GoogleTest finds this by argument-dependent lookup and names a failing case by its line.
void PrintTo(const NoticeCase& c, std::ostream* os) {
    *os << '"' << c.line << '"';
}

class StoreNoticeMeaning : public ::testing::TestWithParam<NoticeCase> {};

TEST_P(StoreNoticeMeaning, IsToldInThePlayersLanguage) {
    app::StoreNotice notice;
    // Each case has a fresh notice, so its line is the first and only one read.
    notice.read({std::string("preferences: ") + GetParam().line});
    for (int language = 0; language < 5; ++language)
        EXPECT_EQ(notice.text(language), GetParam().meaning->forms[static_cast<size_t>(language)])
            << language;
    // Only indices 0 to 4 have a form; 7 lies outside and falls back to form 0.
    EXPECT_EQ(notice.text(7), GetParam().meaning->forms[0]) << "an unknown language reads English";
}

// The wording matters beyond its opening: two lines begin with "could not save", yet one means
// memory only and the other a later retry. The last case matches no known wording and must still
// give the general trouble text.
INSTANTIATE_TEST_SUITE_P(
    Lines, StoreNoticeMeaning,
    ::testing::Values(
        NoticeCase{
            "/s/prefs.db is not a usable store (not a database); it was moved to /s/prefs.db.damaged-1 "
            "and 3 values that read soundly were kept",
            &game::Texts::StoreSetAside},
        NoticeCase{
            "/s/prefs.db is not a usable store (x) and could not be moved aside (y); the game starts from "
            "an empty store, in memory only",
            &game::Texts::StoreMemoryOnly},
        NoticeCase{"cannot open /s (it is a folder); values are kept in memory only",
                   &game::Texts::StoreMemoryOnly},
        NoticeCase{"could not save: /s is not open; values are kept in memory only",
                   &game::Texts::StoreMemoryOnly},
        NoticeCase{"could not save to /s (disk I/O error); values are kept in memory and saved later",
                   &game::Texts::StoreSaveFailing},
        NoticeCase{"saved to /s again", &game::Texts::StoreSavedAgain},
        NoticeCase{"something new", &game::Texts::StoreTrouble}));

}  // namespace
}  // namespace windowtest
