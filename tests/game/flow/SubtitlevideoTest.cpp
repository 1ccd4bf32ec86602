// Subtitles: the window that holds the video time, gaps, and the language tests that mix the
// stored index with the in-memory one.

#include "engine/ui/Label.h"
#include "engine/video/VideoPlayer.h"
#include "game/flow/Subtitlevideo.h"
#include "game/settings/Datasettings.h"
#include "tests/game/GameWorld.h"

namespace {

using engine::World;

// Plays a 100 s clip against hand-made subtitle lists and reads the label after single update
// steps. The template below builds a line of whichever type a list holds. SetUp fills five lists,
// one per language, in scene 2; lineAt then moves the video to a time, runs one update and returns
// the label's text. The language test steers the choice by writing the stored index and the
// in-memory one before it calls lineAt.
template <class T>
std::shared_ptr<T> line(double start, double end, std::string text) {
    auto s = std::make_shared<T>();
    s->start = start;
    s->end = end;
    s->text = std::move(text);
    return s;
}

class SubtitlevideoTest : public gametest::GameWorld {
  protected:
    void SetUp() override {
        GameWorld::SetUp();
        scene(2, [this](World& w) {
            auto& o = w.createObject("video");
            player = &o.addComponent<engine::VideoPlayer>();
            player->clip = std::make_shared<engine::VideoClip>();
            player->clip->length = 100.f;
            // With playOnAwake off the clock stands still until lineAt plays the video, so the
            // tests decide the time.
            player->playOnAwake = false;
            subs = &o.addComponent<game::Subtitlevideo>();
            subs->videoPlayer = player;
            subs->subtitleText = &w.createObject("label").addComponent<engine::Label>();
            subs->subtitles = {line<game::Subtitle>(1.0, 2.0, "first"),
                               line<game::Subtitle>(2.0, 3.0, "second"),
                               line<game::Subtitle>(5.0, 6.0, "after a gap")};
            // A window from 0 to 10 s in each of these four lists holds the 1.5 s the language
            // test asks for, so the text alone tells which list was read.
            subs->japsub = {line<game::SubtitleJapanese>(0.0, 10.0, "ja")};
            subs->chinsub = {line<game::SubtitleChinese>(0.0, 10.0, "zh")};
            subs->korsub = {line<game::SubtitleKorean>(0.0, 10.0, "ko")};
            subs->russub = {line<game::SubtitleRussian>(0.0, 10.0, "ru")};
        });
        start(2);
    }
    // Plays the video from time t and runs one per-frame step of the subtitles.
    std::string lineAt(double t) {
        player->play();
        // advance takes a step, not a position: going from 0.5 to 1.0 passes 0.5, and asking for
        // 1.5 again passes 0.
        player->advance(t - player->time());
        subs->update();
        return subs->subtitleText->text;
    }
    engine::VideoPlayer* player = nullptr;
    game::Subtitlevideo* subs = nullptr;
};

TEST_F(SubtitlevideoTest, ShowsTheFirstWindowHoldingTheTimeInclusive) {
    // At 2.0 both the first line (1 to 2) and the second (2 to 3) hold the time, and the earlier
    // one in the list wins. 4.0 falls in the gap from 3 to 5, where the label must empty.
    const std::pair<double, std::string> rows[] = {{0.5, ""},      {1.0, "first"},       {1.5, "first"},
                                                   {2.0, "first"}, {2.5, "second"},      {3.0, "second"},
                                                   {4.0, ""},      {5.0, "after a gap"}, {6.5, ""}};
    for (const auto& [t, expected] : rows) {
        SCOPED_TRACE(t);
        EXPECT_EQ(lineAt(t), expected);
    }
}

TEST_F(SubtitlevideoTest, LabelEmptiesOnceTheVideoStops) {
    EXPECT_EQ(lineAt(1.5), "first");
    player->pause();
    subs->update();
    EXPECT_EQ(subs->subtitleText->text, "");
}

TEST_F(SubtitlevideoTest, EmptyListKeepsTheLabelEmptyWhilePlaying) {
    subs->subtitles.clear();
    EXPECT_EQ(lineAt(1.5), "");
}

TEST_F(SubtitlevideoTest, StoredAndInMemoryLanguageEachPickTheirLists) {
    struct Row {
        int stored, inMemory;
        std::string expected;
    };
    // 0 and 1 follow the store, 2 to 4 the in-memory index; the last operation run decides,
    // and with none run the label keeps its last text.
    const Row rows[] = {{0, 0, "first"}, {1, 1, "ja"}, {2, 2, "zh"}, {3, 3, "ko"},   {4, 4, "ru"},
                        {2, 0, "kept"},  {0, 3, "ko"}, {1, 4, "ru"}, {4, 1, "kept"}, {7, 7, "kept"}};
    for (const Row& row : rows) {
        SCOPED_TRACE(std::to_string(row.stored) + "/" + std::to_string(row.inMemory));
        prefs->setInt("Lang", row.stored);
        game::Datasettings::Language = row.inMemory;
        // The marker shows whether the update wrote to the label. With 2 stored and 0 in memory
        // neither index picks a list, so it survives; with 0 and 3 the in-memory choice has the
        // last word.
        subs->subtitleText->text = "kept";
        EXPECT_EQ(lineAt(1.5), row.expected);
    }
}

}  // namespace
