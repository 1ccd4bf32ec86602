// A shake played into the accelerometer: side-to-side jolts, then rest under gravity, and
// nothing more once it is over.

#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "app/PhoneShake.h"
#include "tests/TestPrinters.h"

namespace {

const engine::Vec3 kRight(3.f, 0.f, 0.f), kLeft(-3.f, 0.f, 0.f), kRest(0.f, -1.f, 0.f);

// Takes readings until the shake has none left, so it returns only if the shake ends by itself.
std::vector<engine::Vec3> play(app::PhoneShake& shake) {
    std::vector<engine::Vec3> readings;
    while (std::optional<engine::Vec3> g = shake.nextReading()) readings.push_back(*g);
    return readings;
}

TEST(PhoneShake, JoltsFromSideToSideThenRestsUnderGravity) {
    struct Case {
        int frames;
        std::vector<engine::Vec3> readings;
    };
    // The last frame is the rest and the ones before it alternate, starting to the right: 4 frames
    // give three jolts and a rest, 1 frame only the rest. Zero or fewer start nothing.
    const Case cases[] = {
        {0, {}},
        {-3, {}},
        {1, {kRest}},
        {4, {kRight, kLeft, kRight, kRest}},
    };
    for (const Case& c : cases) {
        app::PhoneShake shake;
        shake.start(c.frames);
        EXPECT_EQ(shake.shaking(), c.frames > 0) << c.frames;
        EXPECT_EQ(play(shake), c.readings) << c.frames;
        EXPECT_FALSE(shake.shaking()) << c.frames;
    }
}

TEST(PhoneShake, StopDropsTheRestAndStartReplacesTheShakeInProgress) {
    app::PhoneShake shake;
    shake.start(10);
    shake.nextReading();
    shake.stop();
    EXPECT_EQ(shake.nextReading(), std::nullopt);

    shake.start(10);
    // Seven of ten readings end on a right jolt, so the old shake would go on to the left. Reading
    // right, then rest, shows that the new one starts afresh.
    for (int i = 0; i < 7; ++i) shake.nextReading();
    shake.start(2);
    EXPECT_EQ(play(shake), (std::vector<engine::Vec3>{kRight, kRest}));
}

}  // namespace
