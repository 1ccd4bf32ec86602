#pragma once
// A light source at its object: a point light shining every way, or a spot light shining
// along the object's forward (+z) axis. It lights while enabled on an active object.

#include <array>

#include "engine/core/ChoiceNames.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

/// How a light spreads.
enum class LightType : int { Point, Spot };

template <>
struct ChoiceNames<LightType> {
    static constexpr std::array names{"point", "spot"};
};

/// A point or spot light; its brightness falls to nothing at its range.
class Light : public Component {
    NW_COMPONENT(Light)
  public:
    LightType type = LightType::Point;
    Color color;
    /// Distance in metres at which the light has faded out.
    float range = 5.f;
    /// Brightness at the source.
    float intensity = 1.f;
    /// Spot lights: the full angle of the cone in degrees.
    float spotAngle = 50.f;
    /// Whether the light casts shadows (the renderer grants one shadowed spot light, at the
    /// higher quality levels).
    bool shadows = false;

    /// True while the light shines.
    bool shining() const { return isActiveAndEnabled() && intensity > 0.f && range > 0.f; }
};

}  // namespace engine
