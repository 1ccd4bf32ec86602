#pragma once
// One Korean subtitle line of a video; alike to the English record.

#include "game/flow/Subtitle.h"

namespace game {

/// A Korean line and its time window.
class SubtitleKorean : public Subtitle {
    NW_ASSET(SubtitleKorean)
};

}  // namespace game
