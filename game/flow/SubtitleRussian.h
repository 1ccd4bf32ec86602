#pragma once
// One Russian subtitle line of a video; alike to the English record.

#include "game/flow/Subtitle.h"

namespace game {

/// A Russian line and its time window.
class SubtitleRussian : public Subtitle {
    NW_ASSET(SubtitleRussian)
};

}  // namespace game
