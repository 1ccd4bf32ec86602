#include "game/settings/Timer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Label.h"

namespace game {

NW_REGISTER(Timer) {}

void Timer::start() {
    timerText = gameObject().getComponent<engine::Label>();
    startTime = static_cast<float>(world().time().time);
}

void Timer::format(double elapsed, char (&out)[32]) {
    const long long whole = static_cast<long long>(elapsed);
    const long long minutes = whole / 60;
    // The seconds round to the nearest, but never show 60 while the minute has not turned:
    // 59.6 s reads 0:59 and the minute turns at 60 s.
    const long long seconds = std::min(std::llround(std::fmod(elapsed, 60.0)), 59LL);
    std::snprintf(out, sizeof out, "%lld:%02lld", minutes, std::max(seconds, 0LL));
}

void Timer::update() {
    engine::Label* label = timerText.get();
    if (!label) return;
    char text[32];
    format(world().time().time - startTime, text);
    label->text = text;
}

}  // namespace game
