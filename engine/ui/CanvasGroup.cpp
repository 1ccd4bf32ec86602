#include "engine/ui/CanvasGroup.h"

#include "engine/core/TypeRegistry.h"

namespace engine {

NW_REGISTER(CanvasGroup) {
    type.field("alpha", &CanvasGroup::alpha);
}

}  // namespace engine
