/*
 * Looks up a registered field by name on an object's components and compares its value with an
 * expected text. readField tries the components in order, readPath walks a dotted name through
 * asset fields, and readValue turns the address it ends at into a FieldReading. Each step answers
 * nothing rather than failing, which lets the search go on to the next component.
 */
#include "app/ComponentField.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"

namespace app {

namespace {
// %g keeps six significant digits, so 1234567 reads 1.23457e+06. Comparisons use the unrounded
// number instead.
std::string number(double v) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", v);
    return text;
}
}  // namespace

// Texts and bools must match exactly, so a true bool matches "true" but not "1".
bool FieldReading::matches(const std::string& expected) const {
    if (!isNumber) return text == expected;
    char* end = nullptr;
    const double wanted = std::strtod(expected.c_str(), &end);
    // The first test catches a text with no number at its start, such as an empty one; the second
    // catches leftovers, as in "3px".
    if (end == expected.c_str() || *end != '\0') return false;
    // The floor of 1 keeps the tolerance from shrinking to nothing near zero: expecting 0 allows
    // 0.0001, expecting 2000 allows 0.2.
    return std::abs(number - wanted) <= 1e-4 * std::max(1.0, std::abs(wanted));
}

namespace {
// The value at a field's address, when it is a number, a bool or a text.
std::optional<FieldReading> readValue(const engine::FieldType& type, const void* at) {
    // The casts rely on the registered kind being the true type of what lies at the address.
    switch (type.kind) {
        case engine::FieldKind::Int: {
            const int v = *static_cast<const int*>(at);
            return FieldReading{number(v), true, static_cast<double>(v)};
        }
        case engine::FieldKind::Float: {
            const float v = *static_cast<const float*>(at);
            return FieldReading{number(v), true, static_cast<double>(v)};
        }
        case engine::FieldKind::Double: {
            const double v = *static_cast<const double*>(at);
            return FieldReading{number(v), true, v};
        }
        case engine::FieldKind::Bool:
            return FieldReading{*static_cast<const bool*>(at) ? "true" : "false"};
        case engine::FieldKind::String:
            return FieldReading{*static_cast<const std::string*>(at)};
        // An asset field ends here too, so a path must go on to a plain value inside the asset.
        default:
            return std::nullopt;
    }
}

// Follows a path of asset fields ("digitalGlitch.intensity") from a field of a registered
// object to the value at its end.
std::optional<FieldReading> readPath(const engine::TypeInfo& type, void* self, std::string_view path) {
    // Without a dot, substr takes the whole name. "digitalGlitch.intensity" looks up digitalGlitch
    // here and passes intensity to the next call.
    const size_t dot = path.find('.');
    const engine::FieldInfo* info = type.field(std::string(path.substr(0, dot)));
    if (!info) return std::nullopt;
    void* at = info->address(self);
    if (dot == std::string_view::npos) return readValue(*info->type, at);
    if (info->type->kind != engine::FieldKind::Asset || !info->type->getAsset) return std::nullopt;
    engine::Asset* asset = info->type->getAsset(at);
    if (!asset || !asset->typeInfo() || !asset->typeInfo()->assetSelf) return std::nullopt;
    const engine::TypeInfo& assetType = *asset->typeInfo();
    return readPath(assetType, assetType.assetSelf(asset), path.substr(dot + 1));
}
}  // namespace

std::optional<FieldReading> readField(const engine::GameObject& object, const std::string& field) {
    for (const auto& component : object.components()) {
        if (component->removed() || !component->typeInfo()) continue;
        const engine::TypeInfo& type = *component->typeInfo();
        // A field that exists but cannot be read does not end the search; a later component may
        // still answer.
        if (auto reading = readPath(type, type.componentSelf(component.get()), field)) return reading;
    }
    return std::nullopt;
}

}  // namespace app
