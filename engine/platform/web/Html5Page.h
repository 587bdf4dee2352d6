#pragma once
// The web page the game plays in (web build only): a canvas that fills the page at the
// device's pixel ratio, fed by Pointer Events, keys and the browser's back button, and shown
// by dirty rectangles: only the changed rectangles of the framebuffer are put into the canvas
// (one putImageData each, straight from the framebuffer), nothing at all when nothing changed.
// The framebuffer's rows count from the bottom and the canvas's from the top, so the page
// shows the canvas turned upside down (web/index.html): no copy of the framebuffer is kept or
// made. Frames come from requestAnimationFrame.
//
//   eng::Html5Page& page = eng::Html5Page::Attach(world.GetInput());
//   eng::Html5Page::RunFrames([&](float dt) {
//       if (page.RefreshSize()) compositor.SetScreenSize(page.PixelWidth(), page.PixelHeight());
//       world.Frame(dt);
//       page.Present(compositor.Framebuffer(), compositor.ChangedRects());
//       return true;  // false stops the frames
//   });

#include <cstdint>
#include <functional>
#include <span>

#include "engine/gfx/Texture.h"
#include "engine/input/Input.h"
#include "engine/math/Vec.h"
#include "engine/platform/web/WebPointerTranslator.h"

namespace eng {

class Html5Page {
public:
    // Starts listening to the page's input, which goes into `input`. One page per program.
    static Html5Page& Attach(Input& input);
    static Html5Page* Active() { return active_; }

    // Reads the canvas's size and pixel ratio and sizes its pixels to match. Returns whether
    // they changed (the first call always does).
    bool RefreshSize();
    int PixelWidth() const { return translator_.Scale().pixelWidth; }
    int PixelHeight() const { return translator_.Scale().pixelHeight; }

    // Puts the changed rectangles into the canvas, all of it after a resize. Returns the pixels
    // sent (0 when nothing changed or the framebuffer is not the canvas's size yet).
    std::int64_t Present(const Texture& framebuffer, std::span<const RectInt> changed);

    // Calls frame(seconds since the last frame) at every animation frame until it says false.
    static void RunFrames(std::function<bool(float)> frame);

    // The loading screen's words and progress (0..100); a negative percent hides it.
    static void ShowStatus(const char* text, int percent);
    // A friendly message in place of the game, for what stops it from starting.
    static void ShowFailure(const char* text);

    WebPointerTranslator& Translator() { return translator_; }
    Input& GetInput() { return *input_; }

private:
    explicit Html5Page(Input& input) : input_(&input) {}

    static Html5Page* active_;
    Input* input_;
    WebPointerTranslator translator_;
    bool wholeNext_ = true;
};

}  // namespace eng
