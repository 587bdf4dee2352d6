#pragma once
// The gallery page of the menu: the kept pictures as a scrolling grid of thumbnails, newest
// first. The folder is listed when the page opens; the thumbnails are read a few a frame, only
// for the rows in view (and one row either side), so the menu keeps its frame rate with
// hundreds of pictures. A tap on a thumbnail shows that picture large; a long press on it,
// or the bin under a large picture, asks first (the picture-only tick and cross) and then
// deletes it. Home and the back key close what is open: the question, the large picture,
// then the page. A picture kept while the page is open (its file written a moment after the
// keep) joins it when written.

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/gfx/Sprite.h"
#include "engine/math/Vec.h"

namespace eng {
class Image;
class Object;
class ScrollRect;
}  // namespace eng

namespace Paint {

class GalleryFolder;

class GalleryPage : public eng::Component {
public:
    static constexpr int kThumbnailsPerFrame = 4;

    // Authored: the scroll view whose content holds the cells, the grid's shape, the look
    // of a cell until its thumbnail is read; the picture shown when nothing is kept; the
    // large view and its image.
    eng::ScrollRect* grid = nullptr;
    int columns = 5;
    eng::Vec2 cellSize{190, 150};
    eng::Vec2 cellSpacing{212, 172};
    eng::SpritePtr waitingCell;
    eng::Object* nothingKept = nullptr;
    eng::Object* largeView = nullptr;
    eng::Image* largeImage = nullptr;
    // Authored: the question before a delete (the picture-only confirm panel): ask with the
    // action, whether it is asking, and closing it unanswered.
    std::function<void(std::function<void()>)> askFirst;
    std::function<bool()> isAsking;
    std::function<void()> stopAsking;

    void Open();   // bound to the gallery card
    void Close();  // bound to the page's Home button
    void ShowLarge(int index);
    void CloseLarge();  // bound to the large view's cross
    // Asks, then deletes the picture at `index` (long press) or the one shown large (the bin).
    void AskToDelete(int index);
    void AskToDeleteShown();

    // The back key this frame, taken once whichever asks first: closes what is open on the
    // page and returns true, or returns false when the page is not open.
    bool TakeBackKey();

    void OnFrame() override;

    // What the page shows, for tests: the pictures' names in order, their cells, and how
    // many thumbnails have been read.
    const std::vector<std::string>& Names() const { return names_; }
    eng::Object* CellObject(int index) const;
    int ThumbnailsRead() const { return thumbnailsRead_; }
    int ShownIndex() const { return shown_; }

private:
    struct Cell {
        eng::Object* object = nullptr;
        eng::Image* image = nullptr;
        bool read = false;
    };

    GalleryFolder* Folder() const;
    void List();
    void ListAgainAfterAKeep();
    void ClearCells();
    void MakeCells();
    void PlaceCells();
    void ReadThumbnailsInView();
    void Delete(const std::string& name);

    std::vector<std::string> names_;
    std::vector<Cell> cells_;
    int shown_ = -1;
    int thumbnailsRead_ = 0;
    int listedAfterKeeps_ = 0;  // the folder's count of keeps written when it was listed
    std::uint64_t backKeyFrame_ = ~std::uint64_t{0};
    bool backKeyTaken_ = false;
};

}  // namespace Paint
