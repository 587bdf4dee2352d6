#pragma once
// The child's kept pictures: plain PNG files in one folder of the user's data directory,
// newest first. Each keep writes a small thumbnail (in the hidden ".thumbnails" folder
// inside) and then the picture, each through a temporary file renamed into place, so a
// picture is either wholly there or not there at all. A picture is named by when it was
// kept, "picture-YYYYMMDD-HHMMSS-NNNN.png" (NNNN counts keeps within one second), so the
// names sort as the keeps happened and a parent sees the date. Anything else in the folder
// is left alone and skipped with one warning naming it; so is a damaged picture.
//
// The program makes one and hands it to the world as a service; the keep buttons and the
// gallery page find it there. A keep from the game is encoded and written on a thread of
// the folder's own (KeepLater), so the frame never waits for the disk; the folder's end
// waits for every keep still being written.

#include <atomic>
#include <chrono>
#include <filesystem>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/BackgroundWorker.h"
#include "engine/gfx/Texture.h"

namespace Paint {

class GalleryFolder {
public:
    static constexpr int kThumbnailSide = 192;  // the longer side of a thumbnail
    static constexpr const char* kThumbnailFolder = ".thumbnails";

    explicit GalleryFolder(std::filesystem::path folder);
    ~GalleryFolder();
    GalleryFolder(const GalleryFolder&) = delete;
    GalleryFolder& operator=(const GalleryFolder&) = delete;
    const std::filesystem::path& Path() const { return folder_; }

    // "<data directory>/<appFolder>/gallery": $XDG_DATA_HOME, else ~/.local/share.
    static std::filesystem::path DefaultPath(std::string_view appFolder);

    struct KeepResult {
        bool kept = false;
        std::string name;  // of the new picture
        std::string why;   // what went wrong, when not kept
    };
    // Keeps the picture with its thumbnail. A refused or failed write leaves every picture
    // kept before as it was, and nothing of this one.
    // It may run on any thread, one keep at a time.
    KeepResult Keep(const eng::Texture& picture, const eng::Texture& thumbnail,
                    std::chrono::system_clock::time_point when = std::chrono::system_clock::now());

    // A keep being written off the main thread: Done() turns true once the picture is in the
    // folder or has failed; then the result and the thumbnail can be read.
    class PendingKeep {
    public:
        bool Done() const { return done_.load(std::memory_order_acquire); }
        const KeepResult& Result() const { return result_; }
        const eng::TexturePtr& Thumbnail() const { return thumbnail_; }

    private:
        friend class GalleryFolder;
        std::atomic<bool> done_{false};
        KeepResult result_;
        eng::TexturePtr thumbnail_;
    };
    // Keeps the picture, with a thumbnail made from it, on the folder's own thread, in the
    // order asked. The outcome is logged there: the file kept, or why it was not (naming the
    // file).
    std::shared_ptr<const PendingKeep> KeepLater(
        eng::TexturePtr picture,
        std::chrono::system_clock::time_point when = std::chrono::system_clock::now());
    // Waits until every keep asked for is written or has failed.
    void WaitForKeeps();
    // How many keeps have been written since the folder was made: a page showing the folder
    // lists it again when this changes.
    int KeepsWritten() const { return keepsWritten_.load(std::memory_order_acquire); }

    // The kept pictures' names, newest first. Files that are not kept pictures (or whose
    // header is not a PNG's) are skipped, each with one warning the first time; leftovers
    // of keeps cut short are cleared away.
    std::vector<std::string> List();
    // The picture's thumbnail; made again from the picture if it is missing or damaged.
    // Null when the picture itself cannot be read (one warning naming it).
    eng::TexturePtr LoadThumbnail(const std::string& name);
    // The whole picture, or null (one warning naming it).
    eng::TexturePtr LoadPicture(const std::string& name);
    // Deletes the picture and its thumbnail; false (with a warning) when it cannot.
    bool Remove(const std::string& name);

    // Whether `name` is a kept picture's name.
    static bool IsPictureName(std::string_view name);
    // The name a keep at `when` takes, given the newest name kept so far ("" for none):
    // always after it, even when the clock has gone back.
    static std::string NameAfter(const std::string& newest,
                                 std::chrono::system_clock::time_point when);

private:
    std::filesystem::path ThumbnailOf(const std::string& name) const;
    // Warns about `file` once in this folder's life.
    void WarnOnce(const std::string& file, const std::string& why);
    void ClearLeftovers(const std::vector<std::string>& pictures);
    // The newest kept picture's name by the names alone ("" for none); touches no state.
    std::string NewestName() const;

    std::filesystem::path folder_;
    std::set<std::string> warned_;
    // The picture a keep is writing now, whose files a listing must not clear away.
    std::mutex writingMutex_;
    std::string writing_;
    std::atomic<int> keepsWritten_{0};
    eng::BackgroundWorker writer_;  // last: it ends first, waiting for the keeps in flight
};

}  // namespace Paint
