#pragma once
// One Chinese subtitle line of a video; alike to the English record.

#include "game/flow/Subtitle.h"

namespace game {

/// A Chinese line and its time window.
class SubtitleChinese : public Subtitle {
    NW_ASSET(SubtitleChinese)
};

}  // namespace game
