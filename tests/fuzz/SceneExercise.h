#pragma once
// What the fuzzer and its regression test do with one scene file: check it, and when it
// is accepted build it, copy each template, step a frame and reload it.

#include <string>
#include <string_view>

namespace fuzzing {

/// Runs one scene text through the loader; true when it was accepted.
class SceneExercise {
  public:
    /// Checks and, if accepted, builds the text; the refusal message goes to `message`.
    static bool run(std::string_view text, std::string& message);
};

}  // namespace fuzzing
