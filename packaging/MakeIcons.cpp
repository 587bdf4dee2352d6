// Draws the game's desktop icon from one of its pictures: the finished picture (region fills,
// then the outline) on a transparent square, at each size asked for.
//
//   colouring_icons PICTURE.svg OUTPUT_FOLDER SIZE...   writes OUTPUT_FOLDER/SIZExSIZE.png

#include <charconv>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>

#include "engine/gfx/Png.h"
#include "engine/gfx/Texture.h"
#include "engine/vector/SvgParser.h"
#include "engine/vector/VectorRasteriser.h"

namespace {

std::optional<int> ReadSize(const std::string& text) {
    int size = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), size);
    if (ec != std::errc() || end != text.data() + text.size() || size < 16 || size > 1024) {
        return std::nullopt;
    }
    return size;
}

eng::Texture DrawIcon(const eng::SvgDocument& picture, int size) {
    eng::Texture icon(size, size);
    const eng::Affine2 toPixels = eng::VectorRasteriser::FitViewBox(picture, size, size);
    for (const eng::SvgShape& shape : picture.shapes) {
        eng::VectorRasteriser::DrawShape(icon, shape, toPixels);
    }
    return icon;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 4) {
        std::fprintf(stderr, "usage: colouring_icons PICTURE.svg OUTPUT_FOLDER SIZE...\n");
        return 2;
    }
    eng::SvgParser parser;
    const std::optional<eng::SvgDocument> picture = parser.Load(argv[1]);
    if (!picture) return 1;  // the parser has named the file and the fault
    const std::filesystem::path folder = argv[2];
    for (int i = 3; i < argc; ++i) {
        const std::optional<int> size = ReadSize(argv[i]);
        if (!size) {
            std::fprintf(stderr, "colouring_icons: '%s' is not an icon size from 16 to 1024\n",
                         argv[i]);
            return 2;
        }
        const std::string name = std::to_string(*size) + "x" + std::to_string(*size) + ".png";
        if (!eng::WritePng(folder / name, DrawIcon(*picture, *size))) return 1;
    }
    return 0;
}
