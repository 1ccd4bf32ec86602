/*
 * Rewrites the subtitle label each frame from the video's current time. `update` picks the
 * language operation, and the five operations differ only in the list they hand to `showLine`. The
 * list is searched from its start each time and no position is kept, so a jump in the video needs
 * no reset.
 */
#include "game/flow/Subtitlevideo.h"

#include "engine/ui/Label.h"
#include "engine/video/VideoPlayer.h"
#include "game/settings/Datasettings.h"
#include "game/state/Store.h"

namespace game {

NW_REGISTER(Subtitlevideo) {
    type.field("videoPlayer", &Subtitlevideo::videoPlayer);
    type.field("subtitleText", &Subtitlevideo::subtitleText);
    type.field("subtitles", &Subtitlevideo::subtitles);
    type.field("japsub", &Subtitlevideo::japsub);
    type.field("chinsub", &Subtitlevideo::chinsub);
    type.field("korsub", &Subtitlevideo::korsub);
    type.field("russub", &Subtitlevideo::russub);
    type.operation("English", &Subtitlevideo::English);
    type.operation("Japanese", &Subtitlevideo::Japanese);
    type.operation("Chinese", &Subtitlevideo::Chinese);
    type.operation("Korean", &Subtitlevideo::Korean);
    type.operation("Russian", &Subtitlevideo::Russian);
}

void Subtitlevideo::update() {
    // The first two tests read the store, the last three the in-memory index; when they
    // disagree more than one operation (or none) runs and the last one decides.
    const int stored = Store::language(world());
    if (stored == 0) English();
    if (stored == 1) Japanese();
    // With 0 stored and `Language` at 3, English writes first and Korean then replaces its line,
    // or clears it when no Korean window fits.
    switch (Datasettings::Language) {
        case 2:
            Chinese();
            break;
        case 3:
            Korean();
            break;
        case 4:
            Russian();
            break;
        default:
            break;
    }
}

void Subtitlevideo::English() {
    showLine(subtitles);
}
void Subtitlevideo::Japanese() {
    showLine(japsub);
}
void Subtitlevideo::Chinese() {
    showLine(chinsub);
}
void Subtitlevideo::Korean() {
    showLine(korsub);
}
void Subtitlevideo::Russian() {
    showLine(russub);
}

// One search serves all five record types, as it needs just `covers` and `text`. The template is
// defined in this source file, so its callers must be here too.
template <class Record>
void Subtitlevideo::showLine(const std::vector<std::shared_ptr<Record>>& lines) {
    engine::Label* label = subtitleText.get();
    if (!label) return;
    const engine::VideoPlayer* player = videoPlayer.get();
    if (player && player->isPlaying()) {
        const double t = player->time();
        // The first match in list order wins. With windows 1 to 4 and 4 to 6, time 4 lies in both
        // and shows the entry listed first. Null entries are skipped.
        for (const auto& line : lines) {
            if (line && line->covers(t)) {
                label->text = line->text;
                return;
            }
        }
    }
    // Reached with no player, while the video is not playing, or in a gap between windows; without
    // it the previous line would stay on screen.
    label->text.clear();
}

}  // namespace game
