#pragma once
// Screen markers over targets the camera can actually see: in front, inside the view, within
// a distance and not hidden behind anything; a marker grows as the camera comes closer. The
// three marker components share this; they differ in how targets are found and how often.

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/Camera.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace game {

/// The shared marker fields and steps (not a component of its own).
class TargetIndicator : public engine::Component {
  public:
    /// The camera whose view is tested and whose position is the viewpoint.
    engine::Ref<engine::Camera> cameras;
    /// One marker image per target, index-aligned with targetTags.
    std::vector<engine::Ref<engine::Image>> targetImages;
    /// Per target: a tag, or an object name (see findTarget).
    std::vector<std::string> targetTags;
    /// Farthest camera-to-target distance at which a marker shows.
    float maxDistance = 20.f;
    /// Marker size at maxDistance, and at distance 0.
    engine::Vec2 minImageSize{20.f, 20.f};
    engine::Vec2 maxImageSize{100.f, 100.f};
    /// The rectangle of each marker image (built at creation).
    std::vector<engine::Ref<engine::RectTransform>> targetTransforms;
    /// The target found for each entry (found again on each update).
    std::vector<engine::ObjectRef> targetObjects;

    /// Collects the rectangles, finds the targets and hides the markers of those not visible.
    void start() override;
    /// Finds the targets again and places, sizes, shows or hides every marker.
    void Movings();
    /// In front of the camera, strictly inside the view and within maxDistance.
    bool IsTargetVisible(const engine::GameObject& targetObject) const;
    /// The ray from the camera toward the target meets something other than the target's own collider.
    bool IsTargetCovered(const engine::GameObject& targetObject) const;

    /// Registers the shared fields of a marker class.
    template <class T>
    static void describe(engine::TypeBuilder<T>& type) {
        type.field("cameras", static_cast<engine::Ref<engine::Camera> T::*>(&TargetIndicator::cameras));
        type.field("targetImages",
                   static_cast<std::vector<engine::Ref<engine::Image>> T::*>(&TargetIndicator::targetImages));
        type.field("targetTags", static_cast<std::vector<std::string> T::*>(&TargetIndicator::targetTags));
        type.field("maxDistance", static_cast<float T::*>(&TargetIndicator::maxDistance));
        type.field("minImageSize", static_cast<engine::Vec2 T::*>(&TargetIndicator::minImageSize));
        type.field("maxImageSize", static_cast<engine::Vec2 T::*>(&TargetIndicator::maxImageSize));
    }

  protected:
    /// The target of one entry of targetTags, or null.
    virtual engine::GameObject* findTarget(const std::string& entry) const = 0;

  private:
    void findTargets();
    void place(size_t index, const engine::GameObject& target);
};

}  // namespace game
