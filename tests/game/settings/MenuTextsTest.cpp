// The menu's and the settings panels' words in each language, and the update's labels.

#include <array>

#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "game/settings/Datasettings.h"
#include "game/settings/Menutrans.h"
#include "game/settings/Textalign.h"
#include "game/settings/TransSettingsopening.h"
#include "game/settings/Translationingame.h"
#include "tests/game/settings/SettingsWorld.h"

namespace {

using Words = std::array<const char*, 5>;

// Makes a label with a RectTransform, which the alignment test looks up on the label's object, and
// a marker text that shows whether a component has written to the label.
engine::Label* label(engine::World& w, const char* name) {
    auto& o = w.createObject(name);
    o.addComponent<engine::RectTransform>();
    engine::Label* l = &o.addComponent<engine::Label>();
    l->text = "as authored";
    return l;
}

class MenuTextsTest : public settingstest::SettingsWorld {};

// Pairs a label field of the menu with its words in the order of the language index, so one loop
// can fill the fields and another can check them.
struct MenuRow {
    engine::Ref<engine::Label> game::Menutrans::*field;
    Words words;
};

// Goes through the five languages and one index beyond either end; for -1 and 5 the labels must
// keep their authored text.
TEST_F(MenuTextsTest, MainMenuShowsTheStoredLanguageOnceAtCreation) {
    const std::vector<MenuRow> rows{
        {&game::Menutrans::continues, {"CONTINUE", "続行", "继续", "계속하기", "Продолжить"}},
        {&game::Menutrans::newgame, {"NEW GAME", "新しいゲーム", "新游戏", "새 게임", "Новая игра"}},
        {&game::Menutrans::Credits, {"CREDITS", "クレジット", "制作人员", "크레딧", "Титры"}},
        {&game::Menutrans::Exit, {"EXIT", "終了", "退出", "나가기", "Выйти"}},
        {&game::Menutrans::Pressany,
         {"Tap anywhere to Start", "どこでもタップして開始", "按任意键开始", "아무 키나 눌러서 시작하세요",
          "Нажмите любую клавишу для начала"}},
        {&game::Menutrans::yes, {"Yes.", "はい。", "是的。", "네.", "Да."}},
        {&game::Menutrans::no, {"No.", "いいえ。", "不。", "아니요.", "Нет."}},
        {&game::Menutrans::Extras, {"EXTRAS", "エクストラ", "额外内容", "추가 콘텐츠", "Дополнительно"}},
        {&game::Menutrans::ok, {"Ok.", "了解", "好的。", "알겠어요.", "Хорошо."}},
    };
    for (int language = -1; language <= 5; ++language) {
        SCOPED_TRACE(language);
        // Stored before start because the menu reads the language at its creation, and the labels
        // are checked before a frame has run.
        prefs->setInt("Lang", language);
        game::Menutrans* menu = nullptr;
        start(
            [&](engine::World& w) {
                menu = &w.createObject("menu").addComponent<game::Menutrans>();
                // The labels share an object name but are separate objects, reached through the
                // menu's fields and not by name.
                for (const MenuRow& row : rows) menu->*row.field = label(w, "word");
                menu->Resetprogress = label(w, "reset");
                menu->Extraspanel = label(w, "extras notice");
            },
            10);
        // The check comes before the index is used on the words, since -1 and 5 would reach
        // outside the array of five.
        const bool known = language >= 0 && language <= 4;
        for (const MenuRow& row : rows)
            EXPECT_EQ((menu->*row.field)->text,
                      known ? row.words[static_cast<size_t>(language)] : "as authored");
        if (!known) continue;
        // The confirmation keeps its question and warning on two lines; the extras notice is
        // one line in Korean only.
        EXPECT_EQ(std::count(menu->Resetprogress->text.begin(), menu->Resetprogress->text.end(), '\n'), 1);
        const auto breaks = std::count(menu->Extraspanel->text.begin(), menu->Extraspanel->text.end(), '\n');
        EXPECT_EQ(breaks, language == 3 ? 0 : 1);
        // Later changes of the language do not reach the menu until it is loaded again.
        game::Datasettings::Language = (language + 1) % 5;
        // Both the static index and the stored one move on, for instance from 4 round to 0, so the
        // menu would show it if it followed either of them.
        prefs->setInt("Lang", (language + 1) % 5);
        world->step();
        // The first row is the one for continues, so this compares the label with the word of the
        // language the menu was created in.
        EXPECT_EQ(menu->continues->text, rows[0].words[static_cast<size_t>(language)]);
    }
    prefs->setInt("Lang", 0);
    // A second menu checks the exact English wording of the two longer texts, for which the loop
    // counts the line breaks alone. Its other label fields are left unset, so creation has to cope
    // with missing labels.
    start(
        [](engine::World& w) {
            auto& menu = w.createObject("menu").addComponent<game::Menutrans>();
            menu.Resetprogress = label(w, "reset");
            menu.Extraspanel = label(w, "extras notice");
        },
        10);
    const auto* menu = world->findFirst<game::Menutrans>();
    EXPECT_EQ(menu->Resetprogress->text, "Are you sure?\nyour progress will return to zero.");
    EXPECT_EQ(menu->Extraspanel->text, "Please Finish the game first \nbefore accessing the extras.");
}

// A pointer to a member belongs to one class, so the row is a template: the two settings panels
// have fields of the same names but no shared type to point into.
template <class Panel>
struct PanelRow {
    engine::Ref<engine::Label> Panel::*field;
    Words words;
};

// Expects a panel that already shows English, so the caller runs one frame first. It then changes
// the language index directly and allows the panel a single frame to follow. On return the index
// is 5 and the panel shows Russian.
template <class Panel>
void expectPanelFollowsTheLanguageButton(settingstest::SettingsWorld& test, engine::World& world,
                                         Panel& panel, const std::vector<PanelRow<Panel>>& rows) {
    for (const auto& row : rows) EXPECT_EQ((panel.*row.field)->text, row.words[0]);
    // The index goes up to 5 because the language button holds that value for a moment before it
    // wraps to 0.
    for (int language = 1; language <= 5; ++language) {
        game::Datasettings::Language = language;  // the language button, pressed
        world.step();
        // Index 5 has no words of its own, so the panel has to keep the Russian ones from index 4
        // for that frame.
        const size_t form = language == 5 ? 4 : static_cast<size_t>(language);  // 5 changes nothing
        for (const auto& row : rows) EXPECT_EQ((panel.*row.field)->text, row.words[form]) << language;
    }
}

// Holds the words that both panels have in common. The sensitivity row is left to the callers,
// because its English text is "Mouse Sensitivity" in one panel and "Sensitivity" in the other.
template <class Panel>
std::vector<PanelRow<Panel>> sharedRows() {
    return {
        {&Panel::settings, {"Settings", "設定", "设置", "설정", "Настройки"}},
        {&Panel::Subtitle, {"Subtitle", "サブタイトル", "字幕", "자막", "Субтитры"}},
        {&Panel::Graphics, {"Graphics", "グラフィックス", "图形", "그래픽", "Графика"}},
        {&Panel::MusicVolume, {"Music Volume", "音楽の音量", "音乐音量", "음악 볼륨", "Громкость музыки"}},
        {&Panel::SFXVolume,
         {"SFX Volume", "効果音の音量", "SFX 音量", "효과음 볼륨", "Громкость звуковых эффектов"}},
        {&Panel::Language, {"ENGLISH", "JAPANESE", "CHINESE", "KOREAN", "RUSSIAN"}},
    };
}

// Fills the label fields that exist under the same names in both panel classes; the callers add
// the fields that belong to one of them. The reference points into the world and is good until the
// next start.
template <class Panel>
Panel& buildPanel(engine::World& w) {
    auto& panel = w.createObject("panel words").addComponent<Panel>();
    // Listing the fields as member pointers gives each of them its own label without repeating the
    // assignment.
    for (engine::Ref<engine::Label> Panel::*f :
         {&Panel::settings, &Panel::Subtitle, &Panel::Graphics, &Panel::MusicVolume, &Panel::SFXVolume,
          &Panel::MouseSensitivity, &Panel::Gamma, &Panel::Language, &Panel::ReduceFlashing,
          &Panel::LeftHanded, &Panel::FrameRate, &Panel::SafeArea})
        panel.*f = label(w, "word");
    return panel;
}

TEST_F(MenuTextsTest, InGamePanelFollowsTheLanguageButtonInTheNextFrame) {
    game::Translationingame* panel = nullptr;
    start([&](engine::World& w) {
        panel = &buildPanel<game::Translationingame>(w);
        panel->Resume = label(w, "resume");
        panel->Gotomainmenu = label(w, "main menu");
    });
    // Brings the panel to its English words, which the helper checks before it changes the
    // language.
    world->step();
    auto rows = sharedRows<game::Translationingame>();
    rows.push_back({&game::Translationingame::MouseSensitivity,
                    {"Mouse Sensitivity", "感度", "灵敏度", "민감도", "Чувствительность"}});
    rows.push_back({&game::Translationingame::Resume, {"Resume", "再開", "继续", "재개", "Возобновить"}});
    rows.push_back({&game::Translationingame::Gotomainmenu,
                    {"Go to main menu", "メインメニューに戻る", "前往主菜单", "메인 메뉴로 이동",
                     "Перейти в главное меню"}});
    expectPanelFollowsTheLanguageButton(*this, *world, *panel, rows);
}

TEST_F(MenuTextsTest, OpeningPanelFollowsTheLanguageButtonInTheNextFrame) {
    game::TransSettingsopening* panel = nullptr;
    start([&](engine::World& w) {
        panel = &buildPanel<game::TransSettingsopening>(w);
        panel->Exit = label(w, "exit");
        panel->Enterdone = label(w, "enter");
    });
    world->step();
    auto rows = sharedRows<game::TransSettingsopening>();
    rows.push_back({&game::TransSettingsopening::MouseSensitivity,
                    {"Sensitivity", "感度", "灵敏度", "민감도", "Чувствительность"}});
    rows.push_back({&game::TransSettingsopening::Exit, {"Exit", "終了する", "退出", "나가기", "Выйти"}});
    rows.push_back({&game::TransSettingsopening::Enterdone,
                    {"Enter if done", "完了したら入る", "完成后进入", "완료되면 들어오세요",
                     "Войдите, если закончено"}});
    expectPanelFollowsTheLanguageButton(*this, *world, *panel, rows);
    // The helper has left the language at 5, so the gamma hint still holds its Russian text from
    // index 4.
    EXPECT_EQ(panel->Gamma->text, "Настройте гамму ползунком так, чтобы предметы были едва различимы");
}

// Describes the kind of text, the stored update value and whether the label should be enabled
// after one frame.
struct AlignCase {
    const char* name;
    bool isnotfacetext;
    int sourceUpdate;  // -1: not stored
    bool shown;
};

void PrintTo(const AlignCase& c, std::ostream* os) {
    *os << c.name;
}

class TextalignTest : public settingstest::SettingsWorld, public ::testing::WithParamInterface<AlignCase> {};

// Visibility and layout are separate matters here: the update value decides whether a face text is
// shown, but its anchors and size are set even while it is hidden.
TEST_P(TextalignTest, ShownAlwaysOrOnceTheUpdateIsInstalled) {
    const AlignCase& c = GetParam();
    // A negative value leaves the key out of the store altogether, which is a different case from
    // a stored 0.
    if (c.sourceUpdate >= 0) prefs->setInt("SourceUpdate", c.sourceUpdate);
    game::Textalign* align = nullptr;
    engine::RectTransform* rect = nullptr;
    start(
        [&](engine::World& w) {
            align = &w.createObject("align").addComponent<game::Textalign>();
            align->isnotfacetext = c.isnotfacetext;
            align->targetText = label(w, "update text");
            rect = align->targetText->gameObject().getComponent<engine::RectTransform>();
            // Position and size start at values unlike those the component writes, so it shows
            // whether they were kept or replaced.
            rect->anchoredPosition = {30.f, 40.f};
            rect->sizeDelta = {200.f, 50.f};
        },
        3);
    world->step();
    EXPECT_EQ(align->targetText->enabled(), c.shown);
    // The anchors and the pivot are expected to be the same for both kinds of text.
    EXPECT_EQ(rect->anchorMin, engine::Vec2(0.f, 0.f));
    EXPECT_EQ(rect->anchorMax, engine::Vec2(15.f, 0.f));
    EXPECT_EQ(rect->pivot, engine::Vec2(0.f, 0.f));
    // A text that is not a face text keeps the position and size given above; a face text is moved
    // to 0, -1 and resized to 1, 0.
    EXPECT_EQ(rect->anchoredPosition, c.isnotfacetext ? engine::Vec2(30.f, 40.f) : engine::Vec2(0.f, -1.f));
    EXPECT_EQ(rect->sizeDelta, c.isnotfacetext ? engine::Vec2(200.f, 50.f) : engine::Vec2(1.f, 0.f));
}

// A stored 2 is neither of the handled values, so the label stays hidden as it began. The cases
// marked as not face text are shown with 0 as well as with 1.
INSTANTIATE_TEST_SUITE_P(Cases, TextalignTest,
                         ::testing::Values(AlignCase{"notInstalled", false, -1, false},
                                           AlignCase{"installed", false, 1, true},
                                           AlignCase{"otherValueKeepsHidden", false, 2, false},
                                           AlignCase{"notFaceTextAlways", true, 0, true},
                                           AlignCase{"notFaceTextInstalled", true, 1, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MenuTextsTest, TextalignFollowsTheInstallWithinAFrameAndKeepsItForOtherValues) {
    game::Textalign* align = nullptr;
    start(
        [&](engine::World& w) {
            align = &w.createObject("align").addComponent<game::Textalign>();
            align->targetText = label(w, "update text");
        },
        3);
    world->step();
    EXPECT_FALSE(align->targetText->enabled());
    // The value changes while the scene is running, so the component has to read the store again
    // during the frame and not just at creation.
    prefs->setInt("SourceUpdate", 1);
    world->step();
    EXPECT_TRUE(align->targetText->enabled());
    prefs->setInt("SourceUpdate", 7);  // neither 0 nor 1: isvisible keeps its value
    world->step();
    EXPECT_TRUE(align->isvisible);
}

}  // namespace
