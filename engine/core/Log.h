#pragma once
// The engine log: short diagnostic lines that the runner prints and tests read back.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// Process-wide log of diagnostic lines, kept in order.
class Log {
  public:
    using Sink = std::function<void(const std::string&)>;

    /// Appends one line and hands it to the sink, if any.
    static void write(std::string_view line);
    /// Every line written since the last clear.
    static const std::vector<std::string>& lines();
    /// Forgets every line (tests call it between cases).
    static void clear();
    /// True when this exact line was written since the last clear.
    static bool contains(std::string_view line);
    /// Sets the function that sees each line as it is written (the runner prints them).
    static void setSink(Sink sink);
};

}  // namespace engine
