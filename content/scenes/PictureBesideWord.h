#pragma once
// A picture beside the word on a text button (a play triangle, a house, a cross), so that a
// child who cannot read yet knows the button by its picture.

#include "content/art/UiArt.h"

namespace eng {
class Button;
}

namespace Content {

// Puts the icon's picture at the button's left end and moves its word to the right of it.
void PutPictureBesideWord(eng::Button& button, Art::Icon icon);

}  // namespace Content
