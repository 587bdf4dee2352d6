#pragma once
// The game's scenes by index, as an editor would have saved them: 0 menu, 1 free painting,
// 2 colour by number, 3 brush painting, 4 tap colouring, 5 the magic page.

namespace eng {
class World;
}

namespace Content {

inline constexpr int kMenuScene = 0;
inline constexpr int kFreePaintingScene = 1;
inline constexpr int kColourByNumberScene = 2;
inline constexpr int kBrushPaintingScene = 3;
inline constexpr int kTapColouringScene = 4;
inline constexpr int kMagicPageScene = 5;

// The free-painting canvas's object: --save-texture and scripts save the painting by it.
inline constexpr const char* kFreeCanvasName = "F_DrawingBoard";

// Registers every scene's builder with the world's scene registry.
void RegisterScenes(eng::World& world);

void BuildMenuScene(eng::World& world);
void BuildFreePaintingScene(eng::World& world);
void BuildColourByNumberScene(eng::World& world);
void BuildBrushPaintingScene(eng::World& world);
void BuildTapColouringScene(eng::World& world);
void BuildMagicPageScene(eng::World& world);

}  // namespace Content
