#pragma once
// Reading a registered field of a component by name, for the runner's `expect field`.

#include <optional>
#include <string>

namespace engine {
class GameObject;
}

namespace app {

/// A field's value as text: numbers as written by %g, bools as true/false, texts as they are.
struct FieldReading {
    std::string text;
    /// The value compared with what the script expects (numbers within 1e-4 relative).
    bool matches(const std::string& expected) const;
    bool isNumber = false;
    double number = 0.0;
};

/// The first component on the object that has a field of this name holding a number, a bool
/// or a text; nothing when none has. A dotted name reads through asset fields: `a.b` is field b
/// of the asset held in field a.
std::optional<FieldReading> readField(const engine::GameObject& object, const std::string& field);

}  // namespace app
