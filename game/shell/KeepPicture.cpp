/*
 * Draws the board into a texture, gives it to the gallery folder to write in the background, and
 * answers with a message and a sound once the outcome is known. Failures before the write answer
 * at once; the rest wait in a sequence that polls the pending keep each frame.
 */
#include "game/shell/KeepPicture.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/gfx/Renderer.h"
#include "engine/gfx/Sprite.h"
#include "engine/ui/Image.h"
#include "game/shell/AudioManager.h"
#include "game/shell/BoardSnapshot.h"

namespace Paint {

namespace {

constexpr float kPopSeconds = 0.25f;
constexpr float kSparkleDegreesPerSecond = 90;

// The box of the board's renderers, itself and its children; empty when it draws nothing.
bool BoardBox(eng::Object& board, eng::Bounds& box) {
    bool any = false;
    for (eng::Renderer* renderer : board.GetComponentsInChildren<eng::Renderer>()) {
        const eng::Bounds b = renderer->WorldBounds();
        // Renderers with an empty box are left out, so they cannot stretch the union towards
        // wherever they happen to sit.
        if (!(b.Size().x > 0 && b.Size().y > 0)) continue;
        // The first box is taken whole, because the caller's box holds nothing meaningful until
        // then.
        box = any ? eng::Bounds{{std::min(box.min.x, b.min.x), std::min(box.min.y, b.min.y)},
                                {std::max(box.max.x, b.max.x), std::max(box.max.y, b.max.y)}}
                  : b;
        any = true;
    }
    return any;
}

}  // namespace

KeepPicture::KeepPicture() = default;
KeepPicture::~KeepPicture() = default;

void KeepPicture::Keep() {
    GalleryFolder* gallery = GetWorld().GetService<GalleryFolder>();
    eng::Bounds box;
    if (!gallery || !board || !BoardBox(*board, box)) {
        eng::Log::Warning(gallery ? "keep: there is no board to keep"
                                  : "keep: the game has no gallery folder; nothing was kept");
        Failed();
        return;
    }
    if (!snapshot_) snapshot_ = std::make_unique<BoardSnapshot>();
    eng::TexturePtr picture = snapshot_->Take(GetWorld(), *board, box, leftOut, kPictureSide);
    if (!picture) {
        eng::Log::Warning("keep: the board could not be drawn");
        Failed();
        return;
    }
    StartSequence(AnswerWhenWritten(gallery->KeepLater(std::move(picture))));
}

eng::Sequence KeepPicture::AnswerWhenWritten(
    std::shared_ptr<const GalleryFolder::PendingKeep> pending) {
    while (!pending->Done()) co_await eng::NextFrame();
    if (!pending->Result().kept) {
        Failed();
        co_return;
    }
    ++kept_;
    if (keptPicture) keptPicture->sprite = eng::Sprite::Create(pending->Thumbnail());
    Show(keptMessage, keptSound);
}

void KeepPicture::Failed() {
    ++failed_;
    Show(failedMessage, failedSound);
}

void KeepPicture::Show(eng::Object* message, const eng::AudioClipPtr& sound) {
    if (sound) {
        if (AudioManager* audio = AudioManager::Of(GetWorld())) audio->PlayTouch(sound);
    }
    for (eng::Object* other : {keptMessage, failedMessage}) {
        if (other && other != message) other->SetActive(false);
    }
    if (!message) return;
    message->SetActive(true);
    StartSequence(ShowFor(message));
}

eng::Sequence KeepPicture::ShowFor(eng::Object* message) {
    // Each showing takes a new number, which ends the one before it. If a second keep answers
    // while message 1 is up, shown_ becomes 2, and the first sequence stops without hiding a
    // message the second may be using.
    const int mine = ++shown_;
    float age = 0;
    while (age < kMessageSeconds && mine == shown_) {
        // Pops up, then rests; the sparkle turns all the while.
        const float pop = std::min(age / kPopSeconds, 1.0f);
        const float scale =
            0.6f + 0.4f * std::sin(pop * 1.5707964f) + 0.06f * std::sin(pop * 3.1415927f);
        message->SetLocalScale({scale, scale, 1});
        if (sparkle) sparkle->SetLocalRotation(age * kSparkleDegreesPerSecond);
        co_await eng::NextFrame();
        age += GetWorld().DeltaTime();
    }
    if (mine == shown_) message->SetActive(false);
}

}  // namespace Paint
