#pragma once
// The gallery on the menu: a card showing a framed painting, and the page it opens (see
// Paint::GalleryPage) with the grid of kept pictures, one picture large, and the picture-only
// tick and cross before a delete.

namespace eng {
class Button;
class Object;
}  // namespace eng

namespace Paint {
class GalleryPage;
}

namespace Content {

// The card below the activities; built before the level pickers, so that they cover it.
eng::Button& BuildGalleryCard(eng::Object& canvas);
// The page that `card` opens, hidden, over everything built before it.
Paint::GalleryPage& BuildGalleryPage(eng::Object& canvas, eng::Button& card);

}  // namespace Content
