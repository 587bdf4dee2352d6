/*
 * Turns script text into a list of ScriptStep values and runs nothing itself. ParseScript cuts the
 * text into lines, drops what follows a '#', and looks the first word up in the Commands table,
 * which gives the step's kind and the way its arguments are read. ReadArgs then checks those
 * arguments and stores them in the step. The first bad line ends the parse with a message and no
 * script, not even the steps before it. LoadScript adds the reading of the file, up to a size
 * limit, and passes the text on.
 */
#include "engine/platform/headless/Script.h"

#include <charconv>
#include <cmath>
#include <map>
#include <sstream>

#include "engine/core/FileRead.h"
#include "engine/core/ParseFloat.h"

namespace eng {
namespace {

using Kind = ScriptStep::Kind;

// How each command reads its arguments.
enum class Args {
    Seconds,
    Count,
    Point,
    Drag,
    Touch,
    Pinch,
    Wheel,
    Key,
    Name,
    File,
    NameFile,
    Expect,
    Text,
    Scene,
    Size
};

// The table is built on the first call and shared afterwards. A new command needs an entry here, a
// Kind that ScriptPlayer::RunStep handles and, if no existing form fits, an Args value with a case
// in ReadArgs. The kind given for "expect" is only a start: ReadArgs replaces it once it knows
// which check is meant.
const std::map<std::string, std::pair<Kind, Args>, std::less<>>& Commands() {
    static const std::map<std::string, std::pair<Kind, Args>, std::less<>> commands = {
        {"wait", {Kind::Wait, Args::Seconds}},
        {"frames", {Kind::Frames, Args::Count}},
        {"down", {Kind::Down, Args::Point}},
        {"move", {Kind::Move, Args::Point}},
        {"up", {Kind::Up, Args::Point}},
        {"tap", {Kind::Tap, Args::Point}},
        {"drag", {Kind::Drag, Args::Drag}},
        {"touchdown", {Kind::TouchDown, Args::Touch}},
        {"touchmove", {Kind::TouchMove, Args::Touch}},
        {"touchup", {Kind::TouchUp, Args::Touch}},
        {"pinch", {Kind::Pinch, Args::Pinch}},
        {"wheel", {Kind::Wheel, Args::Wheel}},
        {"key", {Kind::Key, Args::Key}},
        {"keydown", {Kind::KeyDown, Args::Key}},
        {"keyup", {Kind::KeyUp, Args::Key}},
        {"click", {Kind::Click, Args::Name}},
        {"tap-on", {Kind::TapOn, Args::Name}},
        {"screenshot", {Kind::Screenshot, Args::File}},
        {"save-texture", {Kind::SaveTexture, Args::NameFile}},
        {"expect", {Kind::ExpectScene, Args::Expect}},
        {"log", {Kind::Log, Args::Text}},
        {"scene", {Kind::Scene, Args::Scene}},
        {"resize", {Kind::Resize, Args::Size}},
    };
    return commands;
}

// Splits on any run of whitespace, so tabs and a carriage return before the newline vanish too. A
// name or file with a space in it therefore cannot be one argument: "click Play Now" gives three
// words and is refused.
std::vector<std::string> Words(std::string_view line) {
    std::vector<std::string> words;
    std::istringstream in{std::string(line)};
    for (std::string w; in >> w;) words.push_back(w);
    return words;
}

// The whole word must be the number: "1.5s" leaves end before the 's' and gives nothing.
// Infinities and NaN are refused as well, so the range checks in ReadArgs only meet finite values.
std::optional<float> Number(const std::string& word) {
    float value = 0;
    auto [end, ec] = ParseFloat(word.data(), word.data() + word.size(), value);
    if (ec != std::errc() || end != word.data() + word.size() || !std::isfinite(value)) {
        return std::nullopt;
    }
    return value;
}

// Both ends of the range are allowed. from_chars takes no leading '+', and a number too large for
// an int comes back as an error in ec, not as a wrapped value.
std::optional<int> Integer(const std::string& word, int min, int max) {
    int value = 0;
    auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), value);
    if (ec != std::errc() || end != word.data() + word.size() || value < min || value > max) {
        return std::nullopt;
    }
    return value;
}

// Fills the step from the words after the command; returns what is wrong, or "".
std::string ReadArgs(Args args, const std::vector<std::string>& w, ScriptStep& step) {
    // w[0] is the command itself, so w must not be empty; ParseScript skips lines without words
    // before it calls this. The arguments are w[1] to w[n].
    const size_t n = w.size() - 1;
    // Does not check i against the number of words, so each case tests n first and relies on || or
    // && to stop before a missing word is read. On failure out keeps its value.
    auto coordinate = [&](size_t i, float& out) {
        auto v = Number(w[i]);
        if (v) out = *v;
        return v.has_value();
    };
    switch (args) {
        case Args::Seconds: {
            auto v = n == 1 ? Number(w[1]) : std::nullopt;
            if (!v || *v < 0 || *v > 3600) return "expects seconds between 0 and 3600";
            step.seconds = *v;
            return "";
        }
        case Args::Count: {
            auto v = n == 1 ? Integer(w[1], 0, 1'000'000) : std::nullopt;
            if (!v) return "expects a number of frames between 0 and 1000000";
            step.count = *v;
            return "";
        }
        case Args::Point:
            if (n != 2 || !coordinate(1, step.from.x) || !coordinate(2, step.from.y)) {
                return "expects two screen coordinates: X Y";
            }
            step.to = step.from;
            return "";
        case Args::Drag: {
            if ((n != 4 && n != 5) || !coordinate(1, step.from.x) || !coordinate(2, step.from.y) ||
                !coordinate(3, step.to.x) || !coordinate(4, step.to.y)) {
                return "expects X1 Y1 X2 Y2 and an optional number of moves";
            }
            // At least one move, because the player's loop runs from 1 to count: with 0 the
            // pointer would go from the press straight to the release. Without a fifth argument
            // there are 10.
            auto moves = n == 5 ? Integer(w[5], 1, 10'000) : std::optional<int>(10);
            if (!moves) return "expects between 1 and 10000 moves";
            step.count = *moves;
            return "";
        }
        case Args::Touch: {
            // The finger's number is kept in count and the contact width in size, which stays 0
            // when the width is left out.
            auto id = n >= 3 ? Integer(w[1], 0, 9) : std::nullopt;
            if ((n != 3 && n != 4) || !id || !coordinate(2, step.from.x) ||
                !coordinate(3, step.from.y)) {
                return "expects a finger 0-9, X Y and an optional contact width";
            }
            step.count = *id;
            step.to = step.from;
            if (n == 4 && (!coordinate(4, step.size) || step.size < 0 || step.size > 1e5f)) {
                return "expects a contact width between 0 and 100000 pixels";
            }
            return "";
        }
        case Args::Pinch: {
            // The order here is the order in the script: both start points, then both end points.
            // For i = 2 the loop reads w[5] and w[6] into step.to. It stops at the first bad
            // number, or at once when n is wrong.
            Vec2* points[] = {&step.from, &step.from2, &step.to, &step.to2};
            bool ok = n == 8 || n == 9;
            for (size_t i = 0; ok && i < 4; ++i) {
                ok = coordinate(1 + 2 * i, points[i]->x) && coordinate(2 + 2 * i, points[i]->y);
            }
            if (!ok) return "expects the two fingers' start and end points and optional moves";
            auto moves = n == 9 ? Integer(w[9], 1, 10'000) : std::optional<int>(10);
            if (!moves) return "expects between 1 and 10000 moves";
            step.count = *moves;
            return "";
        }
        // Steps may be fractions and may be negative, for turning the other way; they are kept in
        // size.
        case Args::Wheel:
            if (n != 3 || !coordinate(1, step.from.x) || !coordinate(2, step.from.y) ||
                !coordinate(3, step.size) || std::fabs(step.size) > 100) {
                return "expects X Y and a number of steps between -100 and 100";
            }
            return "";
        case Args::Key: {
            auto v = n == 1 ? Integer(w[1], 0, 1 << 30) : std::nullopt;
            if (!v) return "expects a key code";
            step.count = *v;
            return "";
        }
        case Args::Name:
            if (n != 1) return "expects one object name";
            step.name = w[1];
            return "";
        case Args::File:
            if (n != 1) return "expects one file name";
            step.file = w[1];
            return "";
        case Args::NameFile:
            if (n != 2) return "expects an object name and a file name";
            step.name = w[1];
            step.file = w[2];
            return "";
        case Args::Expect:
            if (n == 2 && w[1] == "scene") {
                auto v = Integer(w[2], 0, 1 << 20);
                if (!v) return "expects a scene index";
                step.kind = Kind::ExpectScene;
                step.count = *v;
                return "";
            }
            // "active" and "inactive" differ only in the kind; whether such an object exists is
            // looked up when the step runs.
            if (n == 2 && (w[1] == "active" || w[1] == "inactive")) {
                step.kind = w[1] == "active" ? Kind::ExpectActive : Kind::ExpectInactive;
                step.name = w[2];
                return "";
            }
            return "expects 'scene N', 'active NAME' or 'inactive NAME'";
        // Any words will do, or none. ParseScript takes the text from the line itself, because the
        // split words have lost their spacing.
        case Args::Text:
            return "";
        // Only the range is checked here, as the parser knows no world; the player asks HasScene
        // when the step runs.
        case Args::Scene: {
            auto v = n == 1 ? Integer(w[1], 0, 1 << 20) : std::nullopt;
            if (!v) return "expects a scene index";
            step.count = *v;
            return "";
        }
        case Args::Size: {
            auto width = n == 2 ? Integer(w[1], 1, 16384) : std::nullopt;
            auto height = n == 2 ? Integer(w[2], 1, 16384) : std::nullopt;
            if (!width || !height) return "expects a width and a height, each 1 to 16384";
            step.count = *width;
            step.height = *height;
            return "";
        }
    }
    // Reached only by a value outside the enum, since each case above returns.
    return "";
}

}  // namespace

std::optional<Script> ParseScript(std::string_view text, std::string source, ScriptError* error) {
    Script script;
    script.source = std::move(source);
    int lineNo = 0;
    size_t start = 0;
    // start may equal the size, when the text is empty or ends in a newline; the last line is then
    // empty and skipped. "wait 1" with a newline has size 7: the newline is at 6, start becomes 7,
    // the empty line moves it to 8 and the loop ends.
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(start, end - start);
        start = end + 1;
        // Counted before anything is skipped, so that blank and comment lines count and the number
        // matches the one in an editor.
        ++lineNo;
        // A '#' starts a comment anywhere, even inside log text or a name: "log a # b" keeps only
        // what stands before the '#'.
        if (auto hash = line.find('#'); hash != std::string_view::npos) {
            line = line.substr(0, hash);
        }
        const auto words = Words(line);
        if (words.empty()) continue;

        // Builds messages such as "demo.script:4: 'wait' expects seconds between 0 and 3600".
        // error may be null when the caller wants no message.
        auto fail = [&](const std::string& why) {
            if (error) {
                error->message =
                    script.source + ":" + std::to_string(lineNo) + ": '" + words[0] + "' " + why;
            }
            return std::nullopt;
        };
        auto it = Commands().find(words[0]);
        if (it == Commands().end()) return fail("is not a script command");
        ScriptStep step;
        // Set before ReadArgs, which may replace it; the other way round, "expect active" would
        // turn back into a scene check.
        step.kind = it->second.first;
        step.line = lineNo;
        if (std::string why = ReadArgs(it->second.second, words, step); !why.empty()) {
            return fail(why);
        }
        if (step.kind == Kind::Log) {
            // Only whitespace can stand before the first word, so the first match is the command.
            // Spaces between it and the text are dropped, those within the text stay: "log  a  b"
            // gives "a  b".
            const auto from = line.find(words[0]) + words[0].size();
            const auto text = line.substr(from);
            const auto first = text.find_first_not_of(" \t");
            step.name = first == std::string_view::npos ? "" : std::string(text.substr(first));
        }
        script.steps.push_back(std::move(step));
        if (end == text.size()) break;
    }
    return script;
}

// A file that cannot be read is reported without a line number. The path becomes the script's
// source, so it also opens the messages of the parser and the player.
std::optional<Script> LoadScript(const std::filesystem::path& file, ScriptError* error) {
    std::string why;
    const std::optional<std::string> text = ReadFileLimited(file, kMaxScriptBytes, &why);
    if (!text) {
        if (error) error->message = "script " + file.string() + " cannot be read: " + why;
        return std::nullopt;
    }
    return ParseScript(*text, file.string(), error);
}

}  // namespace eng
