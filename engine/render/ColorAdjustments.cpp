/*
 * Binds the names postExposure, contrast and saturation to the asset's fields; nothing is computed
 * here.
 */
#include "engine/render/ColorAdjustments.h"

#include "engine/core/TypeRegistry.h"

namespace engine {

NW_REGISTER(ColorAdjustments) {
    type.field("postExposure", &ColorAdjustments::postExposure);
    type.field("contrast", &ColorAdjustments::contrast);
    type.field("saturation", &ColorAdjustments::saturation);
}

}  // namespace engine
