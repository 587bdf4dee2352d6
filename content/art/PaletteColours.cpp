/*
 * Holds four fixed colour tables and hands them out as spans over static storage, which stay valid
 * for the whole run and cost no copy. Colours and ColoursF strip the names from such a span but
 * keep its order, so an index into their result also fits the palette. FindCrayon looks a colour
 * up by name, in the crayon table alone.
 */
#include "content/art/PaletteColours.h"

#include <array>
#include <string>

#include "engine/core/Log.h"

namespace Content::Art {

namespace {

// The names are the keys FindCrayon searches, so renaming one breaks lookups by the old name, and
// of two equal names only the first is found. Change the 16 along with the list: too many entries
// fail to compile, too few leave blank ones at the end.
constexpr std::array<NamedColour, 16> kCrayons{{
    {"red", {229, 36, 46, 255}},
    {"orange", {255, 136, 20, 255}},
    {"yellow", {255, 218, 0, 255}},
    {"light green", {142, 212, 54, 255}},
    {"green", {22, 150, 64, 255}},
    {"sky blue", {84, 196, 245, 255}},
    {"blue", {30, 86, 204, 255}},
    {"purple", {128, 56, 178, 255}},
    {"pink", {255, 118, 182, 255}},
    {"brown", {150, 84, 24, 255}},
    {"peach", {255, 212, 170, 255}},
    {"tan", {214, 152, 102, 255}},
    {"deep brown", {98, 60, 46, 255}},
    {"grey", {150, 150, 156, 255}},
    {"black", {36, 34, 40, 255}},
    {"white", {250, 248, 242, 255}},
}};

// FindCrayon does not look here: "sky" is a pencil, and asking for it gives null although "sky
// blue" is a crayon.
constexpr std::array<NamedColour, 16> kPencils{{
    {"cherry", {200, 20, 60, 255}},
    {"coral", {255, 110, 90, 255}},
    {"tangerine", {255, 160, 40, 255}},
    {"lemon", {250, 235, 70, 255}},
    {"lime", {170, 220, 40, 255}},
    {"forest", {34, 120, 60, 255}},
    {"mint", {120, 220, 170, 255}},
    {"teal", {0, 150, 150, 255}},
    {"sky", {110, 180, 255, 255}},
    {"navy", {30, 50, 140, 255}},
    {"violet", {150, 90, 220, 255}},
    {"magenta", {220, 40, 160, 255}},
    {"rose", {255, 170, 200, 255}},
    {"chocolate", {100, 55, 30, 255}},
    {"sand", {225, 190, 140, 255}},
    {"charcoal", {70, 70, 78, 255}},
}};

// A name fits a colour only within its own table: "red" is 230, 30, 60 here but 229, 36, 46 among
// the crayons.
constexpr std::array<NamedColour, 10> kGlitter{{
    {"gold", {245, 190, 40, 255}},
    {"silver", {200, 205, 215, 255}},
    {"red", {230, 30, 60, 255}},
    {"pink", {255, 100, 190, 255}},
    {"purple", {150, 70, 220, 255}},
    {"blue", {40, 110, 240, 255}},
    {"turquoise", {30, 210, 200, 255}},
    {"green", {60, 200, 70, 255}},
    {"orange", {255, 130, 30, 255}},
    {"rose gold", {230, 150, 130, 255}},
}};

constexpr std::array<NamedColour, 14> kBrushes{{
    {"red", {235, 40, 40, 255}},
    {"orange", {255, 145, 0, 255}},
    {"yellow", {255, 225, 30, 255}},
    {"green", {60, 185, 60, 255}},
    {"blue", {40, 100, 230, 255}},
    {"purple", {140, 70, 200, 255}},
    {"pink", {255, 130, 200, 255}},
    {"brown", {150, 90, 45, 255}},
    {"black", {30, 30, 35, 255}},
    {"white", {255, 255, 255, 255}},
    {"turquoise", {0, 200, 210, 255}},
    {"lime", {180, 230, 40, 255}},
    {"peach", {255, 200, 160, 255}},
    {"grey", {140, 140, 145, 255}},
}};

}  // namespace

std::span<const NamedColour> CrayonPalette() {
    return kCrayons;
}
std::span<const NamedColour> PencilPalette() {
    return kPencils;
}
std::span<const NamedColour> GlitterPalette() {
    return kGlitter;
}
std::span<const NamedColour> BrushPalette() {
    return kBrushes;
}

// The same value as the brushes' white, but not the crayons' slightly warm 250, 248, 242.
eng::Colour32 EraserColour() {
    return {255, 255, 255, 255};
}

// Returns a separate copy that the caller may change freely; an empty palette gives an empty
// vector.
std::vector<eng::Colour32> Colours(std::span<const NamedColour> palette) {
    std::vector<eng::Colour32> out;
    out.reserve(palette.size());
    for (const NamedColour& c : palette) out.push_back(c.colour);
    return out;
}

std::vector<eng::ColourF> ColoursF(std::span<const NamedColour> palette) {
    std::vector<eng::ColourF> out;
    out.reserve(palette.size());
    for (const NamedColour& c : palette) out.push_back(eng::ToColourF(c.colour));
    return out;
}

// The match is exact, case included, so "Red" is not found. The pointer leads into the static
// table: it stays valid and must not be deleted. Callers need to check for null, which follows the
// warning when nothing matches.
const NamedColour* FindCrayon(std::string_view name) {
    for (const NamedColour& c : kCrayons) {
        if (c.name == name) return &c;
    }
    eng::Log::Warning("no crayon is called \"" + std::string(name) + "\"");
    return nullptr;
}

}  // namespace Content::Art
