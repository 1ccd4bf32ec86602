#include "app/ComponentField.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"

namespace app {

namespace {
std::string number(double v) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", v);
    return text;
}
}  // namespace

bool FieldReading::matches(const std::string& expected) const {
    if (!isNumber) return text == expected;
    char* end = nullptr;
    const double wanted = std::strtod(expected.c_str(), &end);
    if (end == expected.c_str() || *end != '\0') return false;
    return std::abs(number - wanted) <= 1e-4 * std::max(1.0, std::abs(wanted));
}

std::optional<FieldReading> readField(const engine::GameObject& object, const std::string& field) {
    for (const auto& component : object.components()) {
        if (component->removed() || !component->typeInfo()) continue;
        const engine::TypeInfo& type = *component->typeInfo();
        const engine::FieldInfo* info = type.field(field);
        if (!info) continue;
        void* at = info->address(type.componentSelf(component.get()));
        FieldReading r;
        switch (info->type->kind) {
            case engine::FieldKind::Int:
                r = {number(*static_cast<int*>(at)), true, static_cast<double>(*static_cast<int*>(at))};
                return r;
            case engine::FieldKind::Float:
                r = {number(*static_cast<float*>(at)), true, static_cast<double>(*static_cast<float*>(at))};
                return r;
            case engine::FieldKind::Double:
                r = {number(*static_cast<double*>(at)), true, *static_cast<double*>(at)};
                return r;
            case engine::FieldKind::Bool:
                r.text = *static_cast<bool*>(at) ? "true" : "false";
                return r;
            case engine::FieldKind::String:
                r.text = *static_cast<std::string*>(at);
                return r;
            default:
                continue;
        }
    }
    return std::nullopt;
}

}  // namespace app
