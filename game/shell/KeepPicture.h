#pragma once
// The keep button's component: a tap keeps the picture on the board as it looks, with its
// paint, in the gallery folder (GalleryFolder, a service of the world). A kept picture is
// confirmed by a short sparkle sound and a picture message: the kept picture itself in a
// frame, with a sparkle. A keep that fails (a full disk, a folder that refuses the write)
// shows a friendly picture message instead, with a soft sound; what was kept before stays.
// Only the drawing of the board happens in the frame of the tap: the picture is encoded and
// written on the gallery folder's own thread, and the message shows once it is written.

#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Sequence.h"
#include "game/shell/GalleryFolder.h"

namespace eng {
class Image;
class Object;
}  // namespace eng

namespace Paint {

class BoardSnapshot;

class KeepPicture : public eng::Component {
public:
    // The longer side of a kept picture, in pixels.
    static constexpr int kPictureSide = 1024;
    static constexpr float kMessageSeconds = 1.6f;

    // Authored: the board, whose renderer's box is the picture kept; what is drawn over the
    // board but is not part of the picture (free painting's brush).
    eng::Object* board = nullptr;
    std::vector<eng::Object*> leftOut;
    // Authored: the two messages (hidden until a keep) and, in the first, the image that
    // shows the kept picture; the sparkle that turns in it.
    eng::Object* keptMessage = nullptr;
    eng::Image* keptPicture = nullptr;
    eng::Object* sparkle = nullptr;
    eng::Object* failedMessage = nullptr;
    eng::AudioClipPtr keptSound;
    eng::AudioClipPtr failedSound;

    KeepPicture();
    ~KeepPicture() override;

    // Bound to the keep button.
    void Keep();
    int KeptCount() const { return kept_; }
    int FailedCount() const { return failed_; }

private:
    void Show(eng::Object* message, const eng::AudioClipPtr& sound);
    eng::Sequence ShowFor(eng::Object* message);
    eng::Sequence AnswerWhenWritten(std::shared_ptr<const GalleryFolder::PendingKeep> pending);
    void Failed();

    std::unique_ptr<BoardSnapshot> snapshot_;
    int kept_ = 0, failed_ = 0;
    int shown_ = 0;  // counts messages, so only the newest one hides itself
};

}  // namespace Paint
