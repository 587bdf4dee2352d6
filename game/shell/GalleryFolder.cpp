/*
 * Keeps finished pictures as PNG files in one folder, each with a thumbnail of the same name in a
 * subfolder. Names carry a local time stamp and a counter and are made to sort after the newest
 * one, so sorting by name is sorting by age. KeepLater posts the shrinking, encoding and writing
 * to writer_, while List and the loaders read the folder directly. The two sides meet in writing_,
 * guarded by writingMutex_: it names the picture being written, so that the clean-up at the end of
 * a listing passes over its files.
 */
#include "game/shell/GalleryFolder.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <optional>
#include <system_error>

#include "engine/core/AtomicFile.h"
#include "engine/core/FileRead.h"
#include "engine/core/Log.h"
#include "engine/gfx/Png.h"
#include "game/shell/ShrinkPicture.h"

namespace Paint {

namespace {

namespace fs = std::filesystem;

constexpr std::string_view kPrefix = "picture-";
constexpr std::string_view kSuffix = ".png";
// "picture-" + "YYYYMMDD-HHMMSS" + "-" + "NNNN" + ".png"
constexpr size_t kStampLength = 15;
// The counter starts at 8 + 15 + 1 = 24, and the whole name is 24 + 4 + 4 = 32 characters long.
constexpr size_t kCounterAt = kPrefix.size() + kStampLength + 1;
constexpr size_t kCounterLength = 4;
constexpr size_t kNameLength = kCounterAt + kCounterLength + kSuffix.size();
constexpr int kLargestCounter = 9999;
// Far above any picture the game keeps; a larger file is not one of ours.
constexpr std::size_t kMaxPictureBytes = 64u << 20;
constexpr int kMaxPictureSide = 8192;

// The cast matters because isdigit is undefined for negative values, which a plain char can hold.
// An empty text passes, so callers must fix the length first.
bool AllDigits(std::string_view text) {
    return std::all_of(text.begin(), text.end(),
                       [](char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; });
}

std::string Quoted(const fs::path& path) {
    std::string quoted = "'";
    quoted += path.string();
    quoted += '\'';
    return quoted;
}

// PNG stores its numbers with the high byte first: 0, 0, 4, 0 is 1024. Each byte is widened before
// the shift so that a high byte of 128 or more does not overflow an int.
std::uint32_t BigEndian(const unsigned char* bytes) {
    return (std::uint32_t{bytes[0]} << 24) | (std::uint32_t{bytes[1]} << 16) |
           (std::uint32_t{bytes[2]} << 8) | std::uint32_t{bytes[3]};
}

// Whether the file starts as a PNG picture of a usable size does: the signature, then the
// header chunk with the picture's width and height.
bool LooksLikePng(const fs::path& file) {
    static constexpr std::array<unsigned char, 8> kSignature = {0x89, 'P',  'N',  'G',
                                                                '\r', '\n', 0x1a, '\n'};
    // 8 bytes of signature, 4 of chunk length, 4 of chunk type at 12, then width at 16 and height
    // at 20. Reading only these keeps a listing cheap; the picture data is first examined when it
    // is decoded.
    std::array<unsigned char, 24> head{};
    std::ifstream in(file, std::ios::binary);
    if (!in.read(reinterpret_cast<char*>(head.data()), head.size())) return false;
    if (!std::equal(kSignature.begin(), kSignature.end(), head.begin())) return false;
    if (std::string_view(reinterpret_cast<const char*>(head.data() + 12), 4) != "IHDR")
        return false;
    const std::uint32_t w = BigEndian(head.data() + 16), h = BigEndian(head.data() + 20);
    return w > 0 && h > 0 && w <= kMaxPictureSide && h <= kMaxPictureSide;
}

// The picture in the file, or null with `why` set.
eng::TexturePtr ReadPicture(const fs::path& file, std::string* why) {
    const std::optional<std::string> bytes = eng::ReadFileLimited(file, kMaxPictureBytes, why);
    if (!bytes) return nullptr;
    return eng::TryDecodePng(
        std::span(reinterpret_cast<const std::uint8_t*>(bytes->data()), bytes->size()), why);
}

// Every field is padded to a fixed width, so comparing two stamps as text compares their times.
// The remainder keeps the year to four digits.
std::string LocalStamp(std::chrono::system_clock::time_point when) {
    const std::time_t seconds = std::chrono::system_clock::to_time_t(when);
    std::tm local{};
    localtime_r(&seconds, &local);
    char text[32];
    std::snprintf(text, sizeof text, "%04d%02d%02d-%02d%02d%02d", (local.tm_year + 1900) % 10000,
                  local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec);
    return text;
}

}  // namespace

GalleryFolder::GalleryFolder(fs::path folder) : folder_(std::move(folder)) {}

GalleryFolder::~GalleryFolder() = default;

// A variable that is set but empty counts as unset; the temporary folder is the last resort.
fs::path GalleryFolder::DefaultPath(std::string_view appFolder) {
    fs::path base;
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) {
        base = xdg;
    } else if (const char* home = std::getenv("HOME"); home && *home) {
        base = fs::path(home) / ".local" / "share";
    } else {
        base = fs::temp_directory_path();
    }
    return base / fs::path(appFolder) / "gallery";
}

// The length is tested first, which keeps every later substr and index in range. Only digits and
// the fixed marks get through, so an accepted name holds no path separator.
bool GalleryFolder::IsPictureName(std::string_view name) {
    return name.size() == kNameLength && name.substr(0, kPrefix.size()) == kPrefix &&
           name.substr(kNameLength - kSuffix.size()) == kSuffix &&
           AllDigits(name.substr(kPrefix.size(), 8)) && name[kPrefix.size() + 8] == '-' &&
           AllDigits(name.substr(kPrefix.size() + 9, 6)) && name[kCounterAt - 1] == '-' &&
           AllDigits(name.substr(kCounterAt, kCounterLength));
}

// The result sorts after `newest` or is empty. If the newest ends in 093005-0007 and the clock
// still shows 09:30:05, or an earlier time, the new name ends in 093005-0008; a later second
// starts again at 0001.
std::string GalleryFolder::NameAfter(const std::string& newest,
                                     std::chrono::system_clock::time_point when) {
    std::string stamp = LocalStamp(when);
    int counter = 1;
    if (IsPictureName(newest)) {
        const std::string newestStamp = newest.substr(kPrefix.size(), kStampLength);
        if (stamp <= newestStamp) {
            // The same second, or the clock went back: count on from the newest.
            stamp = newestStamp;
            // After 9999 the sum is 10000, one past the largest counter, which marks that no name
            // is left.
            counter = std::min(std::atoi(newest.substr(kCounterAt, kCounterLength).c_str()) + 1,
                               kLargestCounter + 1);
        }
    }
    char number[16];
    std::snprintf(number, sizeof number, "%04d", counter % (kLargestCounter + 1));
    if (counter > kLargestCounter) return {};  // no name left after the newest
    return std::string(kPrefix) + stamp + "-" + number + std::string(kSuffix);
}

fs::path GalleryFolder::ThumbnailOf(const std::string& name) const {
    return folder_ / kThumbnailFolder / name;
}

// insert reports whether the name was new, so a bad file met by every listing does not fill the
// log.
void GalleryFolder::WarnOnce(const std::string& file, const std::string& why) {
    if (!warned_.insert(file).second) return;
    eng::Log::Warning("gallery: skipping " + Quoted(folder_ / file) + ": " + why);
}

// Keeps must run one at a time: the name is chosen before its file exists, and writing_ has room
// for one name. On failure `why` is set and `kept` stays false.
GalleryFolder::KeepResult GalleryFolder::Keep(const eng::Texture& picture,
                                              const eng::Texture& thumbnail,
                                              std::chrono::system_clock::time_point when) {
    KeepResult result;
    std::error_code ec;
    fs::create_directories(folder_ / kThumbnailFolder, ec);
    if (ec) {
        result.why = "the folder " + Quoted(folder_) + " cannot be made: " + ec.message();
        return result;
    }
    result.name = NameAfter(NewestName(), when);
    // The existence test covers a folder scan that broke off before it reached the newest name, so
    // that no kept picture is overwritten.
    if (result.name.empty() || fs::exists(folder_ / result.name, ec)) {
        result.why = "no free name is left for a picture kept now";
        return result;
    }
    // A listing meanwhile leaves this picture's files alone, however far it has got.
    struct Writing {
        GalleryFolder& folder;
        // The name is published under the lock that ClearLeftovers holds, so a clean-up sees it
        // either wholly set or not at all.
        Writing(GalleryFolder& f, const std::string& name) : folder(f) {
            std::lock_guard<std::mutex> lock(folder.writingMutex_);
            folder.writing_ = name;
        }
        // Runs on every return below, so a failed keep does not shield its files from later
        // clean-ups.
        ~Writing() {
            std::lock_guard<std::mutex> lock(folder.writingMutex_);
            folder.writing_.clear();
        }
    } writing(*this, result.name);
    const std::vector<std::uint8_t> thumbBytes = eng::EncodePng(thumbnail);
    const std::vector<std::uint8_t> pictureBytes = eng::EncodePng(picture);
    if (thumbBytes.empty() || pictureBytes.empty()) {
        result.why = "the picture cannot be encoded";
        return result;
    }
    // The thumbnail first: a picture that is there always has one (a lone thumbnail left by
    // a keep cut short is cleared away by the next listing).
    const fs::path thumbFile = ThumbnailOf(result.name);
    if (std::string why = eng::WriteFileAtomically(thumbFile, thumbBytes); !why.empty()) {
        result.why = Quoted(thumbFile) + ": " + why;
        return result;
    }
    const fs::path pictureFile = folder_ / result.name;
    if (std::string why = eng::WriteFileAtomically(pictureFile, pictureBytes); !why.empty()) {
        // Without its picture the thumbnail is of no use, so it goes at once instead of waiting
        // for a listing.
        fs::remove(thumbFile, ec);
        result.why = Quoted(pictureFile) + ": " + why;
        return result;
    }
    result.kept = true;
    // Counted only when both files are in place.
    keepsWritten_.fetch_add(1, std::memory_order_acq_rel);
    return result;
}

// The task shares ownership of `pending` and `picture`, so the caller may drop both. `picture`
// must not be null, nor change until the task is done, and this folder must outlive the task
// because it captures `this`.
std::shared_ptr<const GalleryFolder::PendingKeep> GalleryFolder::KeepLater(
    eng::TexturePtr picture, std::chrono::system_clock::time_point when) {
    auto pending = std::make_shared<PendingKeep>();
    writer_.Post([this, pending, picture = std::move(picture), when] {
        pending->thumbnail_ = ShrinkToFit(*picture, kThumbnailSide);
        pending->result_ = Keep(*picture, *pending->thumbnail_, when);
        if (pending->result_.kept) {
            eng::Log::Info("keep: kept " + (folder_ / pending->result_.name).string());
        } else {
            eng::Log::Warning("keep: the picture could not be kept: " + pending->result_.why);
        }
        // Must stay the last step: the release store lets a reader that sees it with an acquire
        // load also see thumbnail_ and result_ complete.
        pending->done_.store(true, std::memory_order_release);
    });
    return pending;
}

void GalleryFolder::WaitForKeeps() {
    writer_.WaitUntilIdle();
}

// Looks at names only, so a damaged picture still holds its place in the order. A folder that is
// missing or cannot be read gives an empty string, and NameAfter then starts at 0001.
std::string GalleryFolder::NewestName() const {
    std::string newest;
    std::error_code ec;
    fs::directory_iterator it(folder_, ec), end;
    for (; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (IsPictureName(name) && name > newest) newest = name;
    }
    return newest;
}

// Returns the names newest first; a missing folder gives an empty list. Unusable files are passed
// over with a warning and left on disk.
std::vector<std::string> GalleryFolder::List() {
    std::vector<std::string> pictures;
    std::error_code ec;
    fs::directory_iterator it(folder_, ec), end;
    for (; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (name.empty() || name.front() == '.') continue;  // ours: temporary files, thumbnails
        // A separate error code, because `ec` ends the loop and one unreadable entry should not
        // hide the rest.
        std::error_code typeError;
        if (!it->is_regular_file(typeError)) {
            WarnOnce(name, "it is not a picture file");
        } else if (!IsPictureName(name)) {
            WarnOnce(name, "it is not a picture this game kept");
        } else if (!LooksLikePng(it->path())) {
            WarnOnce(name, "it is damaged (not a whole PNG picture)");
        } else {
            pictures.push_back(name);
        }
    }
    // The descending order also serves the binary search in ClearLeftovers, which must use the
    // same comparison.
    std::sort(pictures.begin(), pictures.end(), std::greater<>());
    ClearLeftovers(pictures);
    return pictures;
}

// `pictures` must be sorted in descending order. Removes temporary files that no running keep owns
// and thumbnails whose picture is gone.
void GalleryFolder::ClearLeftovers(const std::vector<std::string>& pictures) {
    // Held throughout, so the picture a keep is writing is seen as being written or as done.
    std::lock_guard<std::mutex> lock(writingMutex_);
    std::error_code ec;
    std::vector<fs::path> leftovers;
    auto isLeftoverTemp = [this](const std::string& name) {
        // ".<picture name>.tmp", as AtomicTempFile names it
        return name.size() == kNameLength + 5 && name.front() == '.' &&
               name.substr(name.size() - 4) == ".tmp" &&
               IsPictureName(name.substr(1, kNameLength)) && name.substr(1, kNameLength) != writing_;
    };
    for (const fs::path& place : {folder_, folder_ / kThumbnailFolder}) {
        fs::directory_iterator it(place, ec), end;
        for (; !ec && it != end; it.increment(ec)) {
            const std::string name = it->path().filename().string();
            std::error_code typeError;
            // Being absent from `pictures` is not enough: a keep may have finished since the
            // folder was scanned, and a damaged picture is left out of the list while its file
            // remains. Only when the picture's file is missing too does the thumbnail go.
            const bool lonelyThumbnail =
                place != folder_ && IsPictureName(name) && name != writing_ &&
                !std::binary_search(pictures.begin(), pictures.end(), name, std::greater<>()) &&
                !fs::exists(folder_ / name, typeError);
            if (isLeftoverTemp(name) || lonelyThumbnail) leftovers.push_back(it->path());
        }
    }
    // Deleting waits until the scans are over, so the folders do not change under their iterators.
    // A file that cannot be removed is tried again at the next listing.
    for (const fs::path& file : leftovers) fs::remove(file, ec);
}

eng::TexturePtr GalleryFolder::LoadPicture(const std::string& name) {
    std::string why;
    // The name is checked before it becomes a path. When it is refused `why` stays empty, which
    // selects the message below.
    eng::TexturePtr picture = IsPictureName(name) ? ReadPicture(folder_ / name, &why) : nullptr;
    if (!picture) WarnOnce(name, why.empty() ? "it is not a picture this game kept" : why);
    return picture;
}

// A missing or unreadable thumbnail is not reported; it is made again from the full picture, and
// only a failure there returns null.
eng::TexturePtr GalleryFolder::LoadThumbnail(const std::string& name) {
    std::string why;
    if (eng::TexturePtr thumbnail = ReadPicture(ThumbnailOf(name), &why); thumbnail) {
        return thumbnail;
    }
    eng::TexturePtr picture = LoadPicture(name);
    if (!picture) return nullptr;
    eng::TexturePtr thumbnail = ShrinkToFit(*picture, kThumbnailSide);
    // Made again for next time; a refused write only means it is made again then too.
    eng::WriteFileAtomically(ThumbnailOf(name), eng::EncodePng(*thumbnail));
    return thumbnail;
}

// The picture goes first: if that fails, both files stay and the entry remains whole.
bool GalleryFolder::Remove(const std::string& name) {
    if (!IsPictureName(name)) return false;
    std::error_code ec;
    // remove returns false without an error when the file does not exist, hence the two endings of
    // the message.
    if (!fs::remove(folder_ / name, ec) || ec) {
        eng::Log::Warning("gallery: cannot delete " + Quoted(folder_ / name) +
                          (ec ? ": " + ec.message() : ": it is not there"));
        return false;
    }
    // The result is ignored, since a thumbnail left behind is cleared by the next listing.
    fs::remove(ThumbnailOf(name), ec);
    return true;
}

}  // namespace Paint
