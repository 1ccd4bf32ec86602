/*
 * Turns script text into a checked list of ScriptCommand values before anything is played.
 * Script::load reads a file of limited size and hands its text to Script::parse, which takes one
 * line at a time: withoutComment cuts the comment, words splits the rest, and parseLine picks the
 * command by its first word, passing some commands on to helper parsers. The helpers report a
 * fault by throwing LineFault without a line number; parse catches it, adds the number and gives
 * up on the whole script. A caller therefore gets either every command of the script or none.
 */
#include "app/Script.h"

#include <fstream>

#include <cctype>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <limits>
#include <stdexcept>

#include "app/PhoneShake.h"

namespace app {

namespace {

using Kind = ScriptCommand::Kind;

// A fault on one line; parse() turns it into "line N: reason".
struct LineFault {
    std::string reason;
};

// Splits a line into words; a word in double quotes may hold spaces and \" \\ \n escapes.
std::vector<std::pair<std::string, bool>> words(std::string_view line) {
    // The quoted flag lets a parser tell "12" in quotes from a bare 12, and lets an empty quoted
    // text count as a word.
    std::vector<std::pair<std::string, bool>> out;  // word, was quoted
    size_t i = 0;
    while (i < line.size()) {
        if (line[i] == ' ' || line[i] == '\t') {
            ++i;
            continue;
        }
        // Only a quote at the start of a word opens a quoted text; in ab"c the quote is an
        // ordinary character of the word.
        if (line[i] != '"') {
            const size_t start = i;
            while (i < line.size() && line[i] != ' ' && line[i] != '\t') ++i;
            out.emplace_back(std::string(line.substr(start, i - start)), false);
            continue;
        }
        std::string word;
        bool closed = false;
        for (++i; i < line.size(); ++i) {
            const char c = line[i];
            if (c == '"') {
                closed = true;
                // Stepping past the closing quote ends the word even when no space follows, so
                // "a"b gives two words, a (quoted) and b (bare).
                ++i;
                break;
            }
            // A backslash as the last character of the line has nothing to escape and is kept as
            // it is; the text is then reported as not closed.
            if (c == '\\' && i + 1 < line.size()) {
                const char e = line[++i];
                if (e == 'n')
                    word += '\n';
                else if (e == '"' || e == '\\')
                    word += e;
                else
                    throw LineFault{std::string("unknown escape \\") + e + " in a quoted text"};
                continue;
            }
            word += c;
        }
        if (!closed) throw LineFault{"a quoted text is not closed"};
        out.emplace_back(std::move(word), true);
    }
    return out;
}

// Strips a comment: '#' outside quotes starts one.
std::string_view withoutComment(std::string_view line) {
    bool quoted = false;
    for (size_t i = 0; i < line.size(); ++i) {
        // Inside quotes the character after a backslash is skipped, so an escaped quote does not
        // end the quoted text. In "a\"#b" the # is still inside and stays.
        if (line[i] == '\\' && quoted) {
            ++i;
            continue;
        }
        if (line[i] == '"') quoted = !quoted;
        if (line[i] == '#' && !quoted) return line.substr(0, i);
    }
    return line;
}

// Reads a whole word as an int. from_chars takes no leading space or plus sign, and the test on
// end refuses leftovers, so 12x, +5, an empty word and 3000000000 (too big for a 32-bit int) all
// raise a LineFault that names what.
int toInt(const std::string& word, const char* what) {
    int v = 0;
    const auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), v);
    if (ec != std::errc() || end != word.data() + word.size())
        throw LineFault{"bad number \"" + word + "\" for " + what};
    return v;
}

double toNumber(const std::string& word, const char* what) {
    double v = 0;
    const auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), v);
    // from_chars also reads words such as inf and nan, so isfinite is what keeps them out of the
    // range checks made by callers, where a nan would pass a test like v < 0.
    if (ec != std::errc() || end != word.data() + word.size() || !std::isfinite(v))
        throw LineFault{"bad number \"" + word + "\" for " + what};
    return v;
}

// The count includes the command word itself: "slide NAME FRACTION" is 3. Callers index w directly
// afterwards, so this check has to come before the first access it protects.
void expectCount(const std::vector<std::pair<std::string, bool>>& w, size_t least, size_t most,
                 const char* usage) {
    if (w.size() < least || w.size() > most) throw LineFault{std::string("usage: ") + usage};
}

// A number a 32-bit float holds (0, or a normal float); stored and expected preference
// values must be one, so nothing is silently rounded to 0 or infinity.
double toFloatValue(const std::string& word, const char* what) {
    const double v = toNumber(word, what);
    const double size = std::abs(v);
    // The limits apply to the size without its sign, so -5 passes. 1e39 is refused as too large
    // and 1e-40 as too small, since min() is the smallest normal float.
    if (v != 0.0 && (size < std::numeric_limits<float>::min() || size > std::numeric_limits<float>::max()))
        throw LineFault{"\"" + word + "\" for " + what +
                        " is not a value a float can hold (0, or 1.2e-38 to 3.4e38 in size)"};
    return v;
}

bool toBool(const std::string& word) {
    if (word == "true") return true;
    if (word == "false") return false;
    throw LineFault{"expected true or false, got \"" + word + "\""};
}

// The expectations on settings and widgets: a slider's value, the time scale, a widget's
// screen rectangle. Returns nothing for any other expectation.
std::optional<ScriptCommand> parseWidgetExpect(const std::vector<std::pair<std::string, bool>>& w) {
    ScriptCommand c;
    // Needs at least two words in w; parseExpect makes sure of that before calling.
    const std::string& what = w[1].first;
    if (what == "slider") {
        expectCount(w, 4, 4, "expect slider NAME VALUE");
        c.kind = Kind::ExpectSlider;
        c.name = w[2].first;
        c.real = toNumber(w[3].first, "the expected value");
    } else if (what == "timescale") {
        expectCount(w, 3, 3, "expect timescale VALUE");
        c.kind = Kind::ExpectTimeScale;
        c.real = toNumber(w[2].first, "the expected time scale");
    } else if (what == "shown") {
        expectCount(w, 4, 4, "expect shown NAME true|false");
        c.kind = Kind::ExpectShown;
        c.name = w[2].first;
        c.flag = toBool(w[3].first);
    } else if (what == "rect") {
        expectCount(w, 7, 7, "expect rect NAME X0 Y0 X1 Y1");
        c.kind = Kind::ExpectRect;
        c.name = w[2].first;
        c.x = static_cast<float>(toNumber(w[3].first, "x0"));
        c.y = static_cast<float>(toNumber(w[4].first, "y0"));
        c.x2 = static_cast<float>(toNumber(w[5].first, "x1"));
        c.y2 = static_cast<float>(toNumber(w[6].first, "y1"));
    } else {
        // An empty result means only that the word is not one of these expectations. Wrong
        // arguments to a known one throw instead, so parseExpect never goes on to try them as
        // something else.
        return std::nullopt;
    }
    return c;
}

// The commands that restart the game and move a slider.
std::optional<ScriptCommand> parseSettingsCommand(const std::vector<std::pair<std::string, bool>>& w) {
    ScriptCommand c;
    const std::string& verb = w[0].first;
    if (verb == "restart") {
        expectCount(w, 1, 2, "restart [SCENE]");
        c.kind = Kind::Restart;
        // A bare restart means scene 0, the same as "restart 0".
        c.number = w.size() == 2 ? toInt(w[1].first, "the scene") : 0;
        if (c.number < 0) throw LineFault{"restart needs a scene index of 0 or more"};
    } else if (verb == "slide") {
        expectCount(w, 3, 3, "slide NAME FRACTION");
        c.kind = Kind::Slide;
        c.name = w[1].first;
        c.real = toNumber(w[2].first, "the fraction");
        // Both ends are allowed: 0 and 1 are valid fractions.
        if (c.real < 0.0 || c.real > 1.0) throw LineFault{"slide needs a fraction from 0 to 1"};
    } else {
        return std::nullopt;
    }
    return c;
}

ScriptCommand parseExpect(const std::vector<std::pair<std::string, bool>>& w) {
    ScriptCommand c;
    // The size test guards the w[1] that parseWidgetExpect reads; a lone "expect" falls through to
    // the usage fault below.
    if (w.size() >= 2)
        if (std::optional<ScriptCommand> widget = parseWidgetExpect(w)) return *widget;
    if (w.size() < 2) throw LineFault{"usage: expect stage|scene|label|active|pref|log ..."};
    const std::string& what = w[1].first;
    if (what == "stage" || what == "scene") {
        expectCount(w, 3, 3, "expect stage N | expect scene N");
        c.kind = what == "stage" ? Kind::ExpectStage : Kind::ExpectScene;
        // The word itself, stage or scene, serves as the subject of the "bad number" message.
        c.number = toInt(w[2].first, what.c_str());
    } else if (what == "label") {
        expectCount(w, 4, 4, "expect label NAME \"text\"");
        // The quotes are required even for a one-word text, so a bare word is a fault here rather
        // than a comparison.
        if (!w[3].second) throw LineFault{"the expected text of a label must be in double quotes"};
        c.kind = Kind::ExpectLabel;
        c.name = w[2].first;
        c.value = w[3].first;
    } else if (what == "active") {
        expectCount(w, 4, 4, "expect active NAME true|false");
        c.kind = Kind::ExpectActive;
        c.name = w[2].first;
        c.flag = toBool(w[3].first);
    } else if (what == "pref") {
        expectCount(w, 4, 4, "expect pref KEY VALUE");
        c.kind = Kind::ExpectPref;
        c.name = w[2].first;
        c.value = w[3].first;
        // The word absent leaves real at 0, so value has to be looked at before real is used. Any
        // other word must be a number a float can hold, and is kept both as written and as a
        // number.
        if (c.value != "absent") c.real = toFloatValue(c.value, "the expected value");
    } else if (what == "near" || what == "facing") {
        expectCount(w, 4, 4, "expect near NAME METRES | expect facing NAME DEGREES");
        c.kind = what == "near" ? Kind::ExpectNear : Kind::ExpectFacing;
        c.name = w[2].first;
        c.limit = static_cast<float>(toNumber(w[3].first, what == "near" ? "the metres" : "the degrees"));
        if (c.limit < 0.f) throw LineFault{"expect " + what + " needs a limit of 0 or more"};
    } else if (what == "field") {
        expectCount(w, 5, 5, "expect field NAME FIELD VALUE");
        c.kind = Kind::ExpectField;
        c.name = w[2].first;
        c.field = w[3].first;
        // The value stays as text here; no type is checked while parsing, unlike the value of
        // expect pref.
        c.value = w[4].first;
    } else if (what == "log") {
        expectCount(w, 3, 3, "expect log \"line\"");
        if (!w[2].second) throw LineFault{"the expected log line must be in double quotes"};
        c.kind = Kind::ExpectLog;
        c.value = w[2].first;
    } else {
        throw LineFault{"unknown expectation \"" + what +
                        "\" (stage, scene, label, active, pref, log, near, facing, slider, timescale, rect, "
                        "shown or field)"};
    }
    return c;
}

// Keywords of the gesture commands read in either case ("for" or "FOR").
bool isWord(const std::string& word, std::string_view keyword) {
    // Only word is lowered, so keyword must be given in lower case. The cast to unsigned char
    // matters because std::tolower is undefined for negative char values, which non-ASCII bytes
    // can be.
    if (word.size() != keyword.size()) return false;
    for (size_t i = 0; i < word.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(word[i])) != keyword[i]) return false;
    return true;
}

// stick DX DY for N | stick DX DY for Ss
void parseStick(const std::vector<std::pair<std::string, bool>>& w, ScriptCommand& c) {
    constexpr const char* kUsage = "stick DX DY for N | stick DX DY for Ss";
    expectCount(w, 5, 5, kUsage);
    if (!isWord(w[3].first, "for")) throw LineFault{std::string("usage: ") + kUsage};
    c.kind = Kind::Stick;
    c.x = static_cast<float>(toNumber(w[1].first, "dx"));
    c.y = static_cast<float>(toNumber(w[2].first, "dy"));
    const std::string& a = w[4].first;
    // A trailing s chooses the unit: 1.5s is cut to 1.5 and stored in seconds, while 30 is stored
    // in number as frames. A lone s leaves an empty number, which toNumber refuses.
    c.inSeconds = !a.empty() && a.back() == 's';
    if (c.inSeconds) {
        c.seconds = toNumber(a.substr(0, a.size() - 1), "stick");
        if (c.seconds < 0) throw LineFault{"stick needs a time of 0 s or more"};
    } else {
        c.number = toInt(a, "stick");
        if (c.number < 0) throw LineFault{"stick needs 0 frames or more"};
    }
}

// drag X Y to X2 Y2 over N
void parseDrag(const std::vector<std::pair<std::string, bool>>& w, ScriptCommand& c) {
    constexpr const char* kUsage = "drag X Y to X2 Y2 over N";
    expectCount(w, 8, 8, kUsage);
    // The count of 8 was checked first, so w[3] and w[6] exist. These two words carry no data, but
    // checking them catches coordinates written in the wrong places.
    if (!isWord(w[3].first, "to") || !isWord(w[6].first, "over"))
        throw LineFault{std::string("usage: ") + kUsage};
    c.kind = Kind::Drag;
    c.x = static_cast<float>(toNumber(w[1].first, "x"));
    c.y = static_cast<float>(toNumber(w[2].first, "y"));
    c.x2 = static_cast<float>(toNumber(w[4].first, "x2"));
    c.y2 = static_cast<float>(toNumber(w[5].first, "y2"));
    c.number = toInt(w[7].first, "drag");
    if (c.number < 1) throw LineFault{"drag needs 1 frame or more"};
}

// Builds one command from a line's words; w must not be empty. It fills only the fields its
// command uses, leaving the rest at their defaults, and parse adds line and text afterwards.
ScriptCommand parseLine(const std::vector<std::pair<std::string, bool>>& w) {
    const std::string& verb = w[0].first;
    ScriptCommand c;
    if (verb == "wait") {
        expectCount(w, 2, 2, "wait N | wait Ss");
        const std::string& a = w[1].first;
        // The same unit rule as in parseStick: "wait 2s" becomes WaitSeconds with 2.0, "wait 2"
        // becomes WaitFrames with 2.
        if (!a.empty() && a.back() == 's') {
            c.kind = Kind::WaitSeconds;
            c.seconds = toNumber(a.substr(0, a.size() - 1), "wait");
            if (c.seconds < 0) throw LineFault{"wait needs a time of 0 s or more"};
        } else {
            c.kind = Kind::WaitFrames;
            c.number = toInt(a, "wait");
            if (c.number < 0) throw LineFault{"wait needs 0 frames or more"};
        }
    } else if (verb == "tap") {
        expectCount(w, 3, 3, "tap X Y");
        c.kind = Kind::Tap;
        c.x = static_cast<float>(toNumber(w[1].first, "x"));
        c.y = static_cast<float>(toNumber(w[2].first, "y"));
    } else if (verb == "touch") {
        expectCount(w, 5, 5, "touch ID down|move|up X Y");
        c.kind = Kind::Touch;
        c.number = toInt(w[1].first, "the touch id");
        const std::string& a = w[2].first;
        if (a == "down")
            c.action = ScriptCommand::TouchAction::Down;
        else if (a == "move")
            c.action = ScriptCommand::TouchAction::Move;
        else if (a == "up")
            c.action = ScriptCommand::TouchAction::Up;
        else
            throw LineFault{"touch needs down, move or up, got \"" + a + "\""};
        c.x = static_cast<float>(toNumber(w[3].first, "x"));
        c.y = static_cast<float>(toNumber(w[4].first, "y"));
    } else if (verb == "press" || verb == "look" || verb == "teleport") {
        expectCount(w, 2, 2, "press NAME | look NAME | teleport NAME");
        c.kind = verb == "press" ? Kind::Press : verb == "look" ? Kind::Look : Kind::Teleport;
        c.name = w[1].first;
    } else if (verb == "key") {
        expectCount(w, 2, 2, "key K");
        c.kind = Kind::Key;
        c.name = w[1].first;
    } else if (verb == "shake") {
        expectCount(w, 1, 2, "shake [N]");
        c.kind = Kind::Shake;
        c.number = w.size() == 2 ? toInt(w[1].first, "shake") : PhoneShake::kDefaultFrames;
        if (c.number < 1) throw LineFault{"shake needs 1 frame or more"};
    } else if (verb == "pref") {
        expectCount(w, 5, 5, "pref set KEY int|float VALUE");
        if (w[1].first != "set") throw LineFault{"usage: pref set KEY int|float VALUE"};
        c.kind = Kind::PrefSet;
        c.name = w[2].first;
        if (w[3].first != "int" && w[3].first != "float")
            throw LineFault{"pref set needs int or float, got \"" + w[3].first + "\""};
        c.isFloat = w[3].first == "float";
        c.value = w[4].first;
        // An int goes through toInt, so "pref set KEY int 1.5" is a fault. A 32-bit int fits a
        // double exactly, so keeping it in real loses nothing.
        c.real = c.isFloat ? toFloatValue(c.value, "the value") : toInt(c.value, "the value");
    } else if (verb == "stick") {
        parseStick(w, c);
    } else if (verb == "drag") {
        parseDrag(w, c);
    } else if (verb == "expect") {
        // This replaces the whole command, which is harmless because nothing has been set in c
        // before this point.
        c = parseExpect(w);
    } else if (std::optional<ScriptCommand> settings = parseSettingsCommand(w)) {
        c = *settings;
    } else {
        // Reached only after parseSettingsCommand has declined the word as well, so a new command
        // needs its own branch above or a place in that helper.
        throw LineFault{"unknown command \"" + verb + "\""};
    }
    return c;
}

}  // namespace

// Stops at the first fault, and the commands read so far are dropped with the local script. error
// is written only on a fault.
std::optional<Script> Script::parse(std::string_view text, std::string& error) {
    Script script;
    int lineNumber = 0;
    size_t pos = 0;
    while (pos <= text.size()) {
        // Without a further newline find returns npos, and the minimum turns that into the end of
        // the text, so a last line with no newline is read too.
        const size_t end = std::min(text.find('\n', pos), text.size());
        std::string_view line = text.substr(pos, end - pos);
        pos = end + 1;
        // Counted before blank and comment lines are skipped, so the number matches what an editor
        // shows.
        ++lineNumber;
        // Removes the carriage return of a Windows line ending, which would otherwise stick to the
        // last word and spoil its number or name.
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        try {
            const std::string_view code = withoutComment(line);
            const auto w = words(code);
            if (w.empty()) continue;
            ScriptCommand c = parseLine(w);
            c.line = lineNumber;
            // words found at least one word, so a non-blank character exists and neither search
            // here returns npos.
            c.text = std::string(code.substr(0, code.find_last_not_of(" \t") + 1));
            c.text.erase(0, c.text.find_first_not_of(" \t"));
            script.commands_.push_back(std::move(c));
        } catch (const LineFault& f) {
            error = "line " + std::to_string(lineNumber) + ": " + f.reason;
            return std::nullopt;
        }
        // A blank last line skips this test through the continue above, but pos is then already
        // past the size and the loop condition ends it.
        if (end == text.size()) break;
    }
    return script;
}

std::optional<Script> Script::load(const std::string& path, std::string& error) {
    std::error_code ec;
    // On POSIX systems a folder can be opened as a stream and fail only when read, so it is caught
    // here with a clearer message. With ec, a missing path gives false instead of throwing and is
    // reported by the open below.
    if (std::filesystem::is_directory(path, ec)) {
        error = "the script " + path + " is a folder, not a file";
        return std::nullopt;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot open the script " + path;
        return std::nullopt;
    }
    // Read at most one byte past the limit: a device such as /dev/zero never ends.
    std::string text(kMostBytes + 1, '\0');
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    // A short file leaves the stream at its end with failbit set, which is normal here. gcount
    // gives the bytes really read, and the zero padding behind them is cut off.
    text.resize(static_cast<size_t>(in.gcount()));
    // The spare byte tells a file at the limit from a larger one: 1048576 bytes pass, while
    // 1048577 or more fill the buffer and are refused.
    if (text.size() > kMostBytes) {
        error = "the script " + path + " is over " + std::to_string(kMostBytes >> 20) +
                " MiB, too big for a script";
        return std::nullopt;
    }
    // Only bad() marks a real read error; testing the stream itself would refuse every file
    // shorter than the buffer.
    if (in.bad()) {
        error = "cannot read the script " + path;
        return std::nullopt;
    }
    std::optional<Script> script = parse(text, error);
    if (!script) error = path + ": " + error;
    return script;
}

}  // namespace app
