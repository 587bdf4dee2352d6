/*
 * Draws the world once more at a chosen size and cuts the board out of the result. Take works out
 * the screen size, hides what must not show, borrows the main camera for the drawing and hands the
 * frame to CutOut, which copies the board's box and fades the pixels outside its outline. The
 * outline comes from the alpha of the board's own sprites, gathered as SpriteAlpha. The renderers'
 * visibility and the camera's screen size are shared with the normal display, so both are put back
 * before Take returns.
 */
#include "game/shell/BoardSnapshot.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/gfx/Camera.h"
#include "engine/gfx/Compositor.h"
#include "engine/gfx/Sprite.h"
#include "engine/gfx/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "game/shell/OutsideOutline.h"

namespace Paint {

namespace {

// Bounds the off-screen frame; when the cap applies, the board's longer side gets fewer pixels
// than were asked for.
constexpr int kMaxScreenHeight = 4096;

// Hides every renderer of the user interface and of `leftOut` while it lives.
class HiddenWhileDrawn {
public:
    // Only renderers that are visible now are hidden and noted, so one that was already invisible
    // stays so afterwards. A renderer that both loops reach is noted once, since the first has
    // made it invisible.
    HiddenWhileDrawn(eng::World& world, const std::vector<eng::Object*>& leftOut) {
        for (eng::Renderer* renderer : world.FindAll<eng::Renderer>()) {
            if (renderer->visible && renderer->sortingLayer >= eng::Canvas::kSortingLayer) {
                Hide(*renderer);
            }
        }
        for (eng::Object* object : leftOut) {
            if (!object) continue;
            for (eng::Renderer* renderer : object->GetComponentsInChildren<eng::Renderer>()) {
                if (renderer->visible) Hide(*renderer);
            }
        }
    }
    // The list holds plain pointers, so no noted renderer may be destroyed while this object
    // lives.
    ~HiddenWhileDrawn() {
        for (eng::Renderer* renderer : hidden_) renderer->visible = true;
    }
    HiddenWhileDrawn(const HiddenWhileDrawn&) = delete;
    HiddenWhileDrawn& operator=(const HiddenWhileDrawn&) = delete;

private:
    void Hide(eng::Renderer& renderer) {
        renderer.visible = false;
        hidden_.push_back(&renderer);
    }
    std::vector<eng::Renderer*> hidden_;
};

}  // namespace

// One of the board's sprites as drawn: where it lies in the world and its texels.
struct BoardSnapshot::SpriteAlpha {
    eng::Bounds bounds;
    eng::RectInt rect;
    // A view of the texture's pixels, not a copy: the texture must outlive this record and keep
    // its size.
    std::span<const eng::Colour32> texels;
    int textureWidth = 0;

    // How much of world point `p` the sprite covers, 0 to 1: its alpha there, filtered as
    // the screen draws it.
    float Cover(eng::Vec2 p) const {
        // The box is half open, so a point on the shared edge of two adjoining sprites belongs to
        // one of them. A box without width or height contains no point, which keeps the divisions
        // below from dividing by zero.
        if (!(p.x >= bounds.min.x && p.x < bounds.max.x && p.y >= bounds.min.y &&
              p.y < bounds.max.y)) {
            return 0;
        }
        // Maps the point to texel space, where the half shift puts whole numbers at texel centres.
        // With rect.x 10, rect.w 100 and a box from 0 to 2, p.x = 1 gives 59.5: texels 59 and 60
        // count half each.
        const float tx = rect.x + (p.x - bounds.min.x) / bounds.Size().x * rect.w - 0.5f;
        const float ty = rect.y + (p.y - bounds.min.y) / bounds.Size().y * rect.h - 0.5f;
        const int x0 = static_cast<int>(std::floor(tx)), y0 = static_cast<int>(std::floor(ty));
        const float fx = tx - x0, fy = ty - y0;
        // Clamping to the sprite's rect repeats its edge texels, so neighbours on a shared texture
        // never bleed into the alpha.
        auto alpha = [&](int x, int y) {
            x = std::clamp(x, rect.x, rect.x + rect.w - 1);
            y = std::clamp(y, rect.y, rect.y + rect.h - 1);
            return texels[static_cast<size_t>(y) * textureWidth + x].a / 255.0f;
        };
        return (alpha(x0, y0) * (1 - fx) + alpha(x0 + 1, y0) * fx) * (1 - fy) +
               (alpha(x0, y0 + 1) * (1 - fx) + alpha(x0 + 1, y0 + 1) * fx) * fy;
    }
};

namespace {

// The board's sprites that are drawn.
std::vector<BoardSnapshot::SpriteAlpha> BoardSprites(const eng::Object& board) {
    std::vector<BoardSnapshot::SpriteAlpha> sprites;
    for (eng::SpriteRenderer* renderer : board.GetComponentsInChildren<eng::SpriteRenderer>()) {
        // Skips sprites without an area or texture, and hidden ones, which must not widen the
        // outline.
        if (!renderer->visible || !renderer->sprite || !renderer->sprite->texture ||
            renderer->sprite->rect.Empty()) {
            continue;
        }
        const eng::Texture& texture = *renderer->sprite->texture;
        sprites.push_back({renderer->WorldBounds(), renderer->sprite->rect, texture.Pixels(),
                           texture.Width()});
    }
    return sprites;
}

}  // namespace

BoardSnapshot::BoardSnapshot() = default;
BoardSnapshot::~BoardSnapshot() = default;

// For example, a board 8 by 6 units with longSide 1024 gives 128 pixels per unit; with a half
// height of 5 the screen becomes 1280 pixels high and about 2276 wide.
eng::TexturePtr BoardSnapshot::Take(eng::World& world, const eng::Object& board,
                                    const eng::Bounds& boardBox,
                                    const std::vector<eng::Object*>& leftOut, int longSide) {
    eng::Camera* camera = eng::Camera::Main(world);
    const eng::Vec2 size = boardBox.Size();
    const float longest = std::max(size.x, size.y);
    if (!camera || !(longest > 0) || longSide < 1) return nullptr;

    // A 16:9 screen on which the board's longer side is `longSide` pixels.
    const float pixelsPerUnit = static_cast<float>(longSide) / longest;
    const int height = std::clamp(
        static_cast<int>(std::ceil(pixelsPerUnit * 2 * camera->HalfHeight())), 1, kMaxScreenHeight);
    const int width = static_cast<int>(std::ceil(height * eng::Camera::kAspect));
    // The compositor is kept between calls and only resized.
    if (!compositor_) {
        compositor_ = std::make_unique<eng::Compositor>(width, height);
    } else {
        compositor_->SetScreenSize(width, height);
    }

    // This is the main camera itself, so its present size is noted here and given back after the
    // drawing.
    const int seenWidth = camera->ScreenWidth(), seenHeight = camera->ScreenHeight();
    eng::TexturePtr picture;
    {
        HiddenWhileDrawn hidden(world, leftOut);
        // Must come before the corners are projected, because their pixel positions depend on the
        // screen size.
        camera->SetScreenSize(width, height);
        const eng::Vec2 low = camera->WorldToScreenPoint(boardBox.min);
        const eng::Vec2 high = camera->WorldToScreenPoint(boardBox.max);
        const int x0 = static_cast<int>(std::lround(low.x)),
                  y0 = static_cast<int>(std::lround(low.y));
        const int x1 = static_cast<int>(std::lround(high.x)),
                  y1 = static_cast<int>(std::lround(high.y));
        // Clips the board to the screen; a board wholly out of view leaves an empty box, and Take
        // returns null.
        const eng::RectInt box =
            eng::RectInt{x0, y0, x1 - x0, y1 - y0}.Intersect({0, 0, width, height});
        // Only the board is drawn; the textures' changes stay for the child's screen.
        if (!box.Empty()) {
            compositor_->RenderPart(world, box);
            // The sprites are gathered while `hidden` still lives, so left-out parts that belong
            // to the board do not count towards its outline. CutOut also needs the camera at its
            // off-screen size.
            picture = CutOut(*camera, box, BoardSprites(board));
        }
    }
    camera->SetScreenSize(seenWidth, seenHeight);
    return picture;
}

eng::TexturePtr BoardSnapshot::CutOut(const eng::Camera& camera, const eng::RectInt& box,
                                      const std::vector<SpriteAlpha>& board) const {
    const eng::Texture& frame = compositor_->Framebuffer();
    const int width = frame.Width();
    std::vector<eng::Colour32> pixels(static_cast<size_t>(box.w) * box.h);
    for (int y = 0; y < box.h; ++y) {
        // The frame's rows are wider than the box, so each row is copied from its own offset.
        const auto row = frame.Pixels().subspan(static_cast<size_t>(box.y + y) * width + box.x,
                                                static_cast<size_t>(box.w));
        std::copy(row.begin(), row.end(), pixels.begin() + static_cast<size_t>(y) * box.w);
    }
    // Beyond the board's outline the backdrop showed: it is left out.
    const eng::Vec3 first = camera.ScreenToWorldPoint({box.x + 0.5f, box.y + 0.5f});
    // `first` is the world point at the centre of the box's first pixel; each further pixel is one
    // such step away.
    const float unitsPerPixel = 1 / camera.PixelsPerUnit();
    auto cover = [&](int x, int y) {
        const eng::Vec2 p{first.x + x * unitsPerPixel, first.y + y * unitsPerPixel};
        float most = 0;
        // Overlapping sprites count by the strongest, not the sum: 0.4 and 0.7 give 0.7.
        for (const SpriteAlpha& sprite : board) most = std::max(most, sprite.Cover(p));
        return most;
    };
    VisitOutsideOutline(box.w, box.h, cover, [&](int x, int y, float covered) {
        eng::Colour32& pixel = pixels[static_cast<size_t>(y) * box.w + x];
        // Scales only the alpha and keeps the colour: half cover turns 255 into 128.
        pixel.a = static_cast<std::uint8_t>(std::lround(covered * pixel.a));
    });
    return std::make_shared<eng::Texture>(box.w, box.h, std::move(pixels));
}

}  // namespace Paint
