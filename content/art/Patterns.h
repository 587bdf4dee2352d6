#pragma once
// The pattern textures of the pattern swatches: bright, seamless tiles of 1024 x 1024 pixels
// (the brush canvas copies pattern pixels one for one, so the size is exact), opaque, with
// anti-aliased shapes. Every motif sits on a lattice that divides 1024, so the tile repeats
// without a seam.

#include <array>
#include <string_view>
#include <vector>

#include "engine/gfx/Texture.h"

namespace Content::Art {

inline constexpr int kPatternSize = 1024;

enum class PatternKind { Dots, Stripes, Stars, Hearts, Checks, Waves, Zigzags, Scales, Flowers };

inline constexpr std::array<PatternKind, 9> kAllPatterns{
    PatternKind::Dots,    PatternKind::Stripes, PatternKind::Stars,
    PatternKind::Hearts,  PatternKind::Checks,  PatternKind::Waves,
    PatternKind::Zigzags, PatternKind::Scales,  PatternKind::Flowers,
};

std::string_view PatternName(PatternKind kind);

// The same texture while anything holds it (treat it as read-only); its pixels are made the
// first time they are read, so a palette can offer every pattern and pay for the ones used.
eng::TexturePtr PatternTexture(PatternKind kind);
// Every pattern in swatch order (the order of kAllPatterns).
std::vector<eng::TexturePtr> PatternTextures();

// A fresh build every call.
eng::TexturePtr MakePattern(PatternKind kind);
// A fresh one whose pixels are made a band of kPatternBandRows rows at a time
// (Texture::MadeInBands), the same as MakePattern's: for a loading page to make ahead.
inline constexpr int kPatternBandRows = 32;
eng::TexturePtr PatternInBands(PatternKind kind);

}  // namespace Content::Art
