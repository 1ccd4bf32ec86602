#pragma once
// One Japanese subtitle line of a video; alike to the English record.

#include "game/flow/Subtitle.h"

namespace game {

/// A Japanese line and its time window.
class SubtitleJapanese : public Subtitle {
    NW_ASSET(SubtitleJapanese)
};

}  // namespace game
