#pragma once
// The runner's script: one command a line (see docs/scripts.md), parsed and checked
// before the run starts.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace app {

/// One command of a script.
struct ScriptCommand {
    enum class Kind {
        WaitFrames,
        WaitSeconds,
        Tap,
        Touch,
        Press,
        Look,
        Teleport,
        Key,
        Shake,
        PrefSet,
        ExpectStage,
        ExpectScene,
        ExpectLabel,
        ExpectActive,
        ExpectPref,
        ExpectLog,
        Stick,
        Drag,
        ExpectNear,
        ExpectFacing,
        Restart,
        Slide,
        ExpectSlider,
        ExpectTimeScale,
        ExpectRect,
        ExpectShown,
        ExpectField
    };
    enum class TouchAction { Down, Move, Up };

    Kind kind = Kind::WaitFrames;
    int line = 0;          ///< line number in the script file, from 1
    std::string text;      ///< the line as written, without comment
    int number = 0;        ///< frames, finger id, stage, scene, shake frames
    double seconds = 0.0;  ///< wait Ss
    float x = 0.f, y = 0.f;
    float x2 = 0.f, y2 = 0.f;  ///< drag: where the finger ends; expect rect: the upper-right corner
    bool inSeconds = false;    ///< stick: held for `seconds`, not `number` frames
    float limit = 0.f;         ///< expect near: metres; expect facing: degrees
    TouchAction action = TouchAction::Down;
    std::string name;      ///< object name, key name or preference key
    std::string field;     ///< expect field: the component field's name
    std::string value;     ///< expected text, or a preference value as written
    double real = 0.0;     ///< that preference value as a number
    bool isFloat = false;  ///< pref set ... float
    bool flag = false;     ///< expect active NAME true|false
};

/// A parsed script.
class Script {
  public:
    /// The largest script file read; anything bigger is refused.
    static constexpr size_t kMostBytes = 1 << 20;

    /// Parses a script; returns nothing and fills error ("line N: reason") on a fault.
    static std::optional<Script> parse(std::string_view text, std::string& error);
    /// Reads and parses a script file; returns nothing and fills error when it cannot.
    static std::optional<Script> load(const std::string& path, std::string& error);
    /// The commands in order.
    const std::vector<ScriptCommand>& commands() const { return commands_; }

  private:
    std::vector<ScriptCommand> commands_;
};

}  // namespace app
