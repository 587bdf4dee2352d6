/*
 * Builds the menu's gallery card and the page behind it, and wires them to Paint::GalleryPage,
 * which is given pointers to the grid, the large view and the empty-gallery picture. The card is
 * made first and without a handler; BuildGalleryPage then adds the one that opens the page. Page,
 * large view and confirm panel all start hidden.
 */
#include "content/scenes/GalleryPanels.h"

#include "content/art/GalleryArt.h"
#include "content/art/UiArt.h"
#include "content/scenes/ConfirmPanel.h"
#include "content/scenes/Ui.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UiRect.h"
#include "game/shell/GalleryPage.h"

namespace Content {

namespace {

using eng::Vec2;

constexpr eng::ColourF kPageColour{0.99f, 0.95f, 0.86f, 1};
constexpr Vec2 kCardAt{0, -290}, kCardSize{170, 136};
constexpr Vec2 kGridAt{30, -55}, kGridSize{1100, 590};
constexpr eng::Colour32 kRed{236, 92, 120, 255};

eng::ScrollRect& BuildGrid(eng::Object& page) {
    eng::Object& viewport = Ui::MakeRect(page, "GalleryGrid", kGridAt, kGridSize);
    eng::Object& content = Ui::MakeRect(viewport, "GalleryGrid_Content", {0, 0}, kGridSize);
    // With its pivot at the top centre, the content grows downwards only when its height changes,
    // and the first row stays in place.
    content.GetComponent<eng::UiRect>()->pivot = {0.5f, 1};
    // Half the grid's height, 590 / 2 = 295, puts that pivot on the viewport's upper edge.
    content.SetLocalPosition({0, kGridSize.y / 2, 0});
    auto& scroll = viewport.AddComponent<eng::ScrollRect>();
    scroll.content = &content;
    return scroll;
}

void BuildLargeView(eng::Object& page, Paint::GalleryPage& gallery) {
    using Art::Icon;
    eng::Object& large = Ui::MakeCover(page, "GalleryLarge", {0.12f, 0.1f, 0.2f, 0.85f});
    Ui::MakePanel(large, "GalleryLargeFrame", {-60, 0}, {820, 680}, {246, 176, 40, 255});
    // The image starts without a sprite. Whatever is shown later is fitted into 740 by 600 without
    // stretching.
    gallery.largeImage =
        &Ui::MakeImage(large, "GalleryLargePicture", {-60, 0}, {740, 600}, nullptr);
    gallery.largeImage->preserveAspect = true;
    Ui::MakeButton(large, "GalleryLargeClose", {520, 250}, {120, 120},
                   Ui::SpriteOf(Art::IconButton(Icon::Close, {74, 144, 226, 255})),
                   [&gallery] { gallery.CloseLarge(); });
    Ui::MakeButton(large, "GalleryDelete", {520, -250}, {120, 120}, Ui::SpriteOf(Art::BinButton()),
                   [&gallery] { gallery.AskToDeleteShown(); });
    // Hidden only after its children are in place.
    large.SetActive(false);
    gallery.largeView = &large;
}

}  // namespace

Paint::GalleryPage& BuildGalleryPage(eng::Object& canvas, eng::Button& card) {
    using Art::Icon;
    eng::Object& page = Ui::MakeCover(canvas, "GalleryPage", kPageColour);
    auto& gallery = page.AddComponent<Paint::GalleryPage>();
    Ui::MakeImage(page, "GalleryTitle", {0, 300}, {130, 104},
                  Ui::SpriteOf(Art::GalleryCardPicture()))
        .preserveAspect = true;
    Ui::MakeButton(page, "GalleryHome", {-585, 305}, {100, 100},
                   Ui::SpriteOf(Art::IconButton(Icon::Home, kRed)),
                   [&gallery] { gallery.Close(); });
    gallery.grid = &BuildGrid(page);
    gallery.waitingCell = Ui::SpriteOf(Art::WaitingThumbnail());
    eng::Image& nothing = Ui::MakeImage(page, "GalleryNothingKept", {0, -40}, {300, 240},
                                        Ui::SpriteOf(Art::EmptyFrame()));
    nothing.preserveAspect = true;
    // The page gets the whole object rather than the image, so it can be shown or hidden as one.
    gallery.nothingKept = &nothing.Owner();
    BuildLargeView(page, gallery);

    // Over the large picture too: a delete is asked about wherever it starts.
    ConfirmPanel& confirm = BuildConfirmPanel(page);
    // The page gets three functions instead of the panel, so it need not know ConfirmPanel. They
    // hold the panel by reference, which works because the panel belongs to an object under this
    // same page.
    gallery.askFirst = [&confirm](std::function<void()> action) { confirm.Ask(std::move(action)); };
    gallery.isAsking = [&confirm] { return confirm.IsAsking(); };
    gallery.stopAsking = [&confirm] { confirm.Cancel(); };
    page.SetActive(false);
    // Added to the list, so handlers the card already has are kept.
    card.onClick.push_back([&gallery] { gallery.Open(); });
    return gallery;
}

eng::Button& BuildGalleryCard(eng::Object& canvas) {
    return Ui::MakeButton(canvas, "GalleryButton", kCardAt, kCardSize,
                          Ui::SpriteOf(Art::GalleryCardPicture()), nullptr);
}

}  // namespace Content
