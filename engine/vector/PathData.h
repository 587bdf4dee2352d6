#pragma once
// The path data language of the `d` attribute: M L H V C S Q T A Z in capitals (absolute)
// and small letters (relative), repeated arguments meaning a repeated command, and a move
// followed by more pairs meaning lines.

#include <string>
#include <string_view>

#include "engine/vector/PathBuilder.h"

namespace eng {

// Feeds `d` into `builder`. On a syntax error the part before it stays drawn (as a picture
// viewer would show it), `error` says what went wrong and where, and false is returned.
bool ParsePathData(std::string_view d, PathBuilder& builder, std::string& error);

}  // namespace eng
