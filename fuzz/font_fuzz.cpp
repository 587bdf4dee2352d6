// Feeds arbitrary bytes to the font loader as a font file, and measures and draws text with
// whatever it accepts, at a small and a large size: every glyph of printable ASCII, a few
// accented letters and pairs that fonts kern.

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/Log.h"
#include "engine/gfx/Font.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool quiet = [] {
        eng::Log::SetSink([](eng::LogLevel, std::string_view) {});
        return true;
    }();
    (void)quiet;

    eng::FontPtr font =
        eng::Font::FromBytes(std::vector<std::uint8_t>(data, data + size), "fuzz.ttf");
    if (!font) return 0;
    std::string text;
    for (char c = ' '; c < 127; ++c) text += c;
    text += "\nAV To Wa \xC3\x84\xC3\xB6\xC3\xA9 \xE2\x82\xAC";
    for (int pixelSize : {9, 64}) {
        font->Measure(text, pixelSize);
        font->RenderText(text, pixelSize, eng::Colour32{0, 0, 0, 255}, eng::TextAlign::Center);
    }
    return 0;
}
