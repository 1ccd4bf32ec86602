#pragma once
// Subtitles of a video in the chosen language, rewritten every frame while it plays.

#include <memory>
#include <vector>

#include "engine/core/TypeRegistry.h"
#include "game/flow/Subtitle.h"
#include "game/flow/SubtitleChinese.h"
#include "game/flow/SubtitleJapanese.h"
#include "game/flow/SubtitleKorean.h"
#include "game/flow/SubtitleRussian.h"

namespace engine {
class Label;
class VideoPlayer;
}  // namespace engine

namespace game {

/// Writes the line whose window holds the video time into its label, or empties it.
class Subtitlevideo : public engine::Component {
    NW_COMPONENT(Subtitlevideo)
  public:
    /// The video followed.
    engine::Ref<engine::VideoPlayer> videoPlayer;
    /// The label showing the line.
    engine::Ref<engine::Label> subtitleText;
    /// English lines.
    std::vector<std::shared_ptr<Subtitle>> subtitles;
    /// Japanese, Chinese, Korean and Russian lines.
    std::vector<std::shared_ptr<SubtitleJapanese>> japsub;
    std::vector<std::shared_ptr<SubtitleChinese>> chinsub;
    std::vector<std::shared_ptr<SubtitleKorean>> korsub;
    std::vector<std::shared_ptr<SubtitleRussian>> russub;

    /// Runs the language operations: 0 and 1 by the stored "Lang", 2 to 4 by `Language`.
    void update() override;
    /// Shows the English line of the current time.
    void English();
    /// Shows the Japanese line.
    void Japanese();
    /// Shows the Chinese line.
    void Chinese();
    /// Shows the Korean line.
    void Korean();
    /// Shows the Russian line.
    void Russian();

  private:
    template <class Record>
    void showLine(const std::vector<std::shared_ptr<Record>>& lines);
};

}  // namespace game
