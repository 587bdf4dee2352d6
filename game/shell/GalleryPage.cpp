/*
 * Keeps two lists in step, picture names and grid cells, with cell i showing name i, so a change
 * to one must be made to the other and followed by a new layout. Opening the page lists the
 * folder, builds and places the cells, and reads the first few thumbnails. Each later frame
 * handles the back key, looks for newly written keeps and reads a few more thumbnails near the
 * view. Cells report taps and long presses by picture name, because an index goes stale once an
 * earlier picture is removed.
 */
#include "game/shell/GalleryPage.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UiRect.h"
#include "game/shell/GalleryCell.h"
#include "game/shell/GalleryFolder.h"

namespace Paint {

namespace {

constexpr float kGridMargin = 12;  // above the first row and below the last

}  // namespace

GalleryFolder* GalleryPage::Folder() const {
    return GetWorld().GetService<GalleryFolder>();
}

eng::Object* GalleryPage::CellObject(int index) const {
    return index >= 0 && index < static_cast<int>(cells_.size()) ? cells_[index].object : nullptr;
}

void GalleryPage::Open() {
    Owner().SetActive(true);
    CloseLarge();
    List();
    if (grid && grid->content) {
        // Back to the top, the newest pictures.
        const auto* view = grid->Owner().GetComponent<eng::UiRect>();
        // Rows run downwards from the content's origin, so raising that origin by half the view's
        // height puts it at the view's top edge.
        grid->content->SetLocalPosition({0, view ? view->height / 2 : 0, 0});
    }
    PlaceCells();
    ReadThumbnailsInView();
}

void GalleryPage::List() {
    ClearCells();
    GalleryFolder* folder = Folder();
    // The count is read before the folder is listed. A keep that finishes between the two calls
    // then shows up as a changed count and causes one more listing; read afterwards, it could be
    // missed.
    listedAfterKeeps_ = folder ? folder->KeepsWritten() : 0;
    names_ = folder ? folder->List() : std::vector<std::string>{};
    MakeCells();
}

void GalleryPage::ListAgainAfterAKeep() {
    GalleryFolder* folder = Folder();
    if (!folder || folder->KeepsWritten() == listedAfterKeeps_) return;
    // Not under the child's finger: while a picture is large or a question is open, later.
    if ((largeView && largeView->ActiveSelf()) || (isAsking && isAsking())) return;
    List();
    PlaceCells();
}

void GalleryPage::Close() {
    if (stopAsking && isAsking && isAsking()) stopAsking();
    CloseLarge();
    Owner().SetActive(false);
}

void GalleryPage::ShowLarge(int index) {
    if (index < 0 || index >= static_cast<int>(names_.size()) || !largeView) return;
    GalleryFolder* folder = Folder();
    // Loaded before anything on the page changes, so an unreadable picture leaves the large view
    // and shown_ as they were.
    eng::TexturePtr picture = folder ? folder->LoadPicture(names_[index]) : nullptr;
    if (!picture) return;
    if (largeImage) largeImage->sprite = eng::Sprite::Create(std::move(picture));
    shown_ = index;
    largeView->SetActive(true);
}

void GalleryPage::CloseLarge() {
    // With -1 here, AskToDeleteShown falls out at the range check in AskToDelete.
    shown_ = -1;
    if (largeImage) largeImage->sprite = nullptr;  // the large picture's pixels go with it
    if (largeView) largeView->SetActive(false);
}

void GalleryPage::AskToDelete(int index) {
    if (index < 0 || index >= static_cast<int>(names_.size())) return;
    // The action carries its own copy of the name, since the answer may come many frames later,
    // when the index could mean another picture.
    const std::string name = names_[index];
    auto deleteIt = [this, name] { Delete(name); };
    if (askFirst) {
        askFirst(deleteIt);
    } else {
        deleteIt();
    }
}

void GalleryPage::AskToDeleteShown() {
    AskToDelete(shown_);
}

void GalleryPage::Delete(const std::string& name) {
    const auto at = std::find(names_.begin(), names_.end(), name);
    GalleryFolder* folder = Folder();
    // The folder deletes first: if it cannot, the cell and the name stay, and the page still
    // matches the disk.
    if (at == names_.end() || !folder || !folder->Remove(name)) return;
    const auto index = at - names_.begin();
    if (shown_ == index) CloseLarge();
    // Pictures after the deleted one move down a place: with 4 shown and 2 deleted, the shown one
    // is now 3.
    if (shown_ > index) --shown_;
    GetWorld().Destroy(*cells_[index].object);
    cells_.erase(cells_.begin() + index);
    names_.erase(at);
    PlaceCells();
}

bool GalleryPage::TakeBackKey() {
    const std::uint64_t frame = GetWorld().FrameCount();
    // Both this page and the menu ask in the same frame. The second caller gets the first answer;
    // without it, a press that had just closed the page would find it inactive, return false and
    // go on to toggle the exit panel.
    if (frame == backKeyFrame_) return backKeyTaken_;
    backKeyFrame_ = frame;
    backKeyTaken_ = false;
    if (!GetWorld().GetInput().GetKeyUp(eng::kKeyBack) || !Owner().ActiveInHierarchy()) {
        return false;
    }
    backKeyTaken_ = true;
    if (isAsking && isAsking()) {
        if (stopAsking) stopAsking();
    } else if (largeView && largeView->ActiveSelf()) {
        CloseLarge();
    } else {
        Close();
    }
    return true;
}

void GalleryPage::OnFrame() {
    TakeBackKey();
    // Checked after the back key, which may have closed the page just now.
    if (!Owner().ActiveInHierarchy()) return;
    ListAgainAfterAKeep();
    ReadThumbnailsInView();
}

void GalleryPage::ClearCells() {
    for (const Cell& cell : cells_) GetWorld().Destroy(*cell.object);
    cells_.clear();
    names_.clear();
    thumbnailsRead_ = 0;
}

void GalleryPage::MakeCells() {
    if (!grid || !grid->content) return;
    for (size_t i = 0; i < names_.size(); ++i) {
        eng::Object& object =
            GetWorld().CreateObject("GalleryPicture" + std::to_string(i), grid->content);
        object.AddComponent<eng::UiRect>(cellSize.x, cellSize.y);
        auto& image = object.AddComponent<eng::Image>(waitingCell);
        image.preserveAspect = true;
        auto& cell = object.AddComponent<GalleryCell>();
        const std::string name = names_[i];
        // Looks the name up at the moment of the touch, giving -1 once it has gone, which
        // ShowLarge and AskToDelete both ignore.
        auto indexOf = [this, name] {
            const auto at = std::find(names_.begin(), names_.end(), name);
            return at == names_.end() ? -1 : static_cast<int>(at - names_.begin());
        };
        cell.onTap = [this, indexOf] { ShowLarge(indexOf()); };
        cell.onLongPress = [this, indexOf] { AskToDelete(indexOf()); };
        cells_.push_back({&object, &image, false});
    }
}

void GalleryPage::PlaceCells() {
    if (!grid || !grid->content) return;
    // Rounds up so that a part-filled row counts: 11 pictures in 5 columns give (11 + 4) / 5 = 3
    // rows, and a height of 3 * 172 + 24 = 540.
    const int rows = (static_cast<int>(cells_.size()) + columns - 1) / columns;
    if (auto* rect = grid->content->GetComponent<eng::UiRect>()) {
        rect->height = rows * cellSpacing.y + 2 * kGridMargin;
    }
    for (size_t i = 0; i < cells_.size(); ++i) {
        const int row = static_cast<int>(i) / columns, column = static_cast<int>(i) % columns;
        // Columns are centred on x 0: with five of them 212 apart, the first is at -424 and the
        // last at 424. The first row's centre is at y -98, the second's at -270.
        const float x = (column - (columns - 1) / 2.0f) * cellSpacing.x;
        const float y = -(row + 0.5f) * cellSpacing.y - kGridMargin;
        cells_[i].object->SetLocalPosition({x, y, 0});
    }
    grid->ClampContent();
    if (nothingKept) nothingKept->SetActive(cells_.empty());
}

void GalleryPage::ReadThumbnailsInView() {
    if (!grid || !grid->content) return;
    const auto* view = grid->Owner().GetComponent<eng::UiRect>();
    // Measured to a cell's centre, hence half the view plus one and a half rows.
    const float reach = (view ? view->height / 2 : 0) + 1.5f * cellSpacing.y;
    const float offset = grid->content->LocalPosition().y;
    GalleryFolder* folder = Folder();
    int budget = kThumbnailsPerFrame;
    std::vector<std::string> unreadable;
    for (Cell& cell : cells_) {
        // Only the rows in view and one either side are awake: the rest neither draw nor
        // take touches, however many pictures there are.
        const bool near = std::fabs(offset + cell.object->LocalPosition().y) <= reach;
        if (cell.object->ActiveSelf() != near) cell.object->SetActive(near);
        // Continues when the budget is spent instead of leaving the loop, because the cells
        // further on must still be woken or put to sleep.
        if (!near || cell.read || budget == 0 || !folder) continue;
        --budget;
        // Marked before loading, so each cell is tried once whatever the result.
        cell.read = true;
        ++thumbnailsRead_;
        const std::string& name = names_[&cell - cells_.data()];
        if (eng::TexturePtr thumbnail = folder->LoadThumbnail(name)) {
            cell.image->sprite = eng::Sprite::Create(std::move(thumbnail));
        } else {
            unreadable.push_back(name);  // damaged: skipped, as the folder has said
        }
    }
    // Removed only after the loop, which walks cells_ and works out each name from the cell's
    // position in it. They are found again by name because every erase shifts the indexes behind
    // it.
    for (const std::string& name : unreadable) {
        const auto at = std::find(names_.begin(), names_.end(), name);
        const auto index = at - names_.begin();
        GetWorld().Destroy(*cells_[index].object);
        cells_.erase(cells_.begin() + index);
        names_.erase(at);
    }
    if (!unreadable.empty()) PlaceCells();
}

}  // namespace Paint
