#pragma once
// Names of an enum's values, so that scene files can set fields of that enum by name.

namespace engine {

/// Specialise next to the enum, names in declaration order:
/// `template <> struct ChoiceNames<Shape> { static constexpr std::array names{"box", "plane"}; };`
template <class E>
struct ChoiceNames;

}  // namespace engine
