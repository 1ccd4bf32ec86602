/*
 * Ties the names written in scene files to members of the test classes, so that a loader can set a
 * field or find an operation from its text.
 */
#include "tests/engine/scene/SceneTestTypes.h"

namespace scenetest {

NW_REGISTER(TestClip) {
    type.field("length", &TestClip::length);
}

NW_REGISTER(TestMarker) {
    type.field("number", &TestMarker::number);
}

// The strings, not the C++ names, are what fixtures and fault cases must match, error texts
// included. The calls list is left out because the operations fill it at run time.
NW_REGISTER(TestProbe) {
    type.field("count", &TestProbe::count)
        .field("level", &TestProbe::level)
        .field("flag", &TestProbe::flag)
        .field("text", &TestProbe::text)
        .field("size", &TestProbe::size)
        .field("offset", &TestProbe::offset)
        .field("tint", &TestProbe::tint)
        .field("target", &TestProbe::target)
        .field("marker", &TestProbe::marker)
        .field("clip", &TestProbe::clip)
        .field("prefab", &TestProbe::prefab)
        .field("onPing", &TestProbe::onPing)
        .field("onClick", &TestProbe::onClick)
        .field("numbers", &TestProbe::numbers)
        .field("points", &TestProbe::points)
        .field("mood", &TestProbe::mood)
        .field("moods", &TestProbe::moods);
    type.operation("Ping", &TestProbe::Ping)
        .operation("SetCount", &TestProbe::SetCount)
        .operation("SetLevel", &TestProbe::SetLevel)
        .operation("SetFlag", &TestProbe::SetFlag)
        .operation("Pointer", &TestProbe::Pointer);
}

}  // namespace scenetest
