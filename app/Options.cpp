/*
 * Turns the argument list into an Options value in one pass from left to right. It first fills in
 * the default preferences file and gallery folder, then lets each argument overwrite its field, so
 * a repeated option keeps its last value. The first bad argument ends the pass with a message in
 * the caller's string and no Options. Numbers go through ParseNumber and are range-checked where
 * they are read.
 */
#include "app/Options.h"

#include <charconv>
#include <cmath>
#include <type_traits>

#include "engine/core/ParseFloat.h"
#include "engine/prefs/Prefs.h"
#include "game/shell/GalleryFolder.h"

namespace app {
namespace {

// True only when the whole text is a number that fits T: "12" passes, while "12x", an empty text
// or an integer too large for T fails. The end pointer check is what rejects trailing characters.
template <class T>
bool ParseNumber(const std::string& text, T& out) {
    const char* last = text.data() + text.size();
    std::from_chars_result result;
    if constexpr (std::is_floating_point_v<T>) {
        result = eng::ParseFloat(text.data(), last, out);
    } else {
        result = std::from_chars(text.data(), last, out);
    }
    return result.ec == std::errc() && result.ptr == last;
}

}  // namespace

std::optional<Options> ParseOptions(const std::vector<std::string>& args, std::string* error) {
    Options o;
    o.prefsFile = eng::Prefs::DefaultFile("colouring-game", "COLOURING_PREFS");
    o.galleryFolder = Paint::GalleryFolder::DefaultPath("colouring-game");
    // Writes through the error pointer unchecked, so callers must pass a real string.
    auto fail = [&](const std::string& why) {
        *error = why;
        return std::nullopt;
    };
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Tells whether n more arguments follow. When they don't, the option's branch is skipped
        // and the final else reports it as incomplete: "--save-texture Picture" alone has two
        // arguments, and 0 + 2 < 2 is false.
        auto value = [&](int n = 1) -> bool { return i + n < args.size(); };
        if (a == "--headless") {
            o.headless = true;
        } else if (a == "--full-screen" || a == "--window") {
            // Stores an explicit true or false, so "--window" differs from saying nothing and
            // overrides a FullScreen=1 preference.
            o.fullScreen = a == "--full-screen";
        } else if (a == "--sound-off" || a == "--sound-on") {
            o.soundOff = a == "--sound-off";
        } else if (a == "--child-lock" || a == "--no-child-lock") {
            o.childLock = a == "--child-lock";
        } else if (a == "--help" || a == "-h") {
            o.help = true;
        } else if (a == "--script" && value()) {
            o.script = args[++i];
        } else if (a == "--frames" && value()) {
            if (!ParseNumber(args[++i], o.frames) || o.frames < 0 || o.frames > 10'000'000) {
                // The index has already moved on, so args[i] is the rejected value here, not the
                // option's name.
                return fail("--frames expects a number of frames, not '" + args[i] + "'");
            }
        } else if (a == "--seconds" && value()) {
            // The finite test is needed because a NaN would slip past both range comparisons.
            if (!ParseNumber(args[++i], o.seconds) || !std::isfinite(o.seconds) || o.seconds < 0 ||
                o.seconds > 36000) {
                return fail("--seconds expects seconds, not '" + args[i] + "'");
            }
        } else if (a == "--size" && value()) {
            const std::string& s = args[++i];
            const auto x = s.find('x');
            // "800x600" splits at index 3 into "800" and "600"; "800x600x2" fails because its
            // second part is "600x2".
            if (x == std::string::npos || !ParseNumber(s.substr(0, x), o.width) ||
                !ParseNumber(s.substr(x + 1), o.height) || o.width < 16 || o.height < 16 ||
                o.width > 8192 || o.height > 8192) {
                return fail("--size expects WIDTHxHEIGHT between 16 and 8192, not '" + s + "'");
            }
        } else if (a == "--screenshot" && value()) {
            o.screenshot = args[++i];
        } else if (a == "--save-texture" && value(2)) {
            o.saveTextureObject = args[++i];
            o.saveTextureFile = args[++i];
        } else if (a == "--scene" && value()) {
            if (!ParseNumber(args[++i], o.scene) || o.scene < 0 || o.scene > 4) {
                return fail("--scene expects a scene number from 0 to 4, not '" + args[i] + "'");
            }
        } else if (a == "--prefs" && value()) {
            o.prefsFile = args[++i];
        } else if (a == "--gallery" && value()) {
            o.galleryFolder = args[++i];
            if (o.galleryFolder.empty()) return fail("--gallery expects a folder");
        } else if (a == "--content" && value()) {
            o.contentFolder = args[++i];
            // An empty path is how Options says that no folder was named, so it is refused here
            // instead of being taken as unset.
            if (o.contentFolder.empty()) return fail("--content expects a folder");
        } else {
            return fail("unknown or incomplete option '" + a + "'");
        }
    }
    return o;
}

}  // namespace app
