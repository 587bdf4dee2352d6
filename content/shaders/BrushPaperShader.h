#pragma once
// "Paint/BrushPaper": the paper behind a brush-painting picture. Crayon and pencil picks set
// its main colour to the picked colour; the child should still see white paper, so the shader
// takes only a faint breath of that colour (kBrushPaperTint), over a light paper tooth.

namespace Content {

inline constexpr const char* kBrushPaperShader = "Paint/BrushPaper";
// How much of the main colour shows through the white: 0 is plain white paper.
inline constexpr float kBrushPaperTint = 0.03f;

// Registers the shader; calling it again changes nothing.
void RegisterBrushPaperShader();

}  // namespace Content
