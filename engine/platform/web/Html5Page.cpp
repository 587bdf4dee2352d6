/*
 * Joins the browser page to the engine. Page events enter through the extern "C" functions, which
 * hand them to the active page's translator and so to its Input, while sizes and pixels go out
 * through RefreshSize and Present. RefreshSize has to come first, because Present sends nothing
 * until the framebuffer has the size recorded there. The two share wholeNext_: a resize sets it,
 * and the next present that sends pixels clears it.
 */
#include "engine/platform/web/Html5Page.h"

#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cmath>

#include "engine/platform/web/Html5Bridge.h"

namespace eng {

Html5Page* Html5Page::active_ = nullptr;

Html5Page& Html5Page::Attach(Input& input) {
    // Built on the first call only; a later call points the same page at another Input.
    static Html5Page page(input);
    page.input_ = &input;
    // Null only on the first call, so the page's listeners are attached once and no event arrives
    // twice.
    if (!active_) eng_page_attach();
    active_ = &page;
    return page;
}

bool Html5Page::RefreshSize() {
    float cssWidth = 1, cssHeight = 1, ratio = 1;
    eng_page_css_size(&cssWidth, &cssHeight, &ratio);
    cssWidth = std::max(cssWidth, 1.0f);
    cssHeight = std::max(cssHeight, 1.0f);
    // 411 CSS pixels at a ratio of 2.625 make 1078.875, rounded to 1079 pixels. The lower bound of
    // 1 keeps a collapsed canvas from having no pixels.
    CanvasScale scale{cssWidth, cssHeight,
                      std::max(1, static_cast<int>(std::lround(cssWidth * ratio))),
                      std::max(1, static_cast<int>(std::lround(cssHeight * ratio)))};
    const CanvasScale& old = translator_.Scale();
    // While wholeNext_ is set this reports a change even at the same size, so it goes on returning
    // true until a present has sent something.
    const bool changed = wholeNext_ || scale.pixelWidth != old.pixelWidth ||
                         scale.pixelHeight != old.pixelHeight || scale.cssWidth != old.cssWidth ||
                         scale.cssHeight != old.cssHeight;
    if (!changed) return false;
    translator_.SetScale(scale);
    eng_page_set_pixels(scale.pixelWidth, scale.pixelHeight);
    // Giving a canvas a pixel size clears it, so the changed rectangles alone would leave the rest
    // blank.
    wholeNext_ = true;
    return true;
}

std::int64_t Html5Page::Present(const Texture& framebuffer, std::span<const RectInt> changed) {
    const int w = framebuffer.Width(), h = framebuffer.Height();
    if (w != PixelWidth() || h != PixelHeight()) return 0;
    const RectInt whole{0, 0, w, h};
    if (wholeNext_) changed = std::span<const RectInt>(&whole, 1);
    // The canvas is shown upside down, so its row y is the framebuffer's row y.
    const auto* pixels = reinterpret_cast<const std::uint8_t*>(framebuffer.Pixels().data());
    std::int64_t sent = 0;
    for (RectInt r : changed) {
        r = r.Intersect(whole);
        if (r.Empty()) continue;
        eng_page_put(pixels, w, h, r.x, r.y, r.w, r.h);
        sent += static_cast<std::int64_t>(r.w) * r.h;
    }
    if (sent > 0) wholeNext_ = false;
    return sent;
}

namespace {

// Emscripten takes a plain function pointer, which cannot capture anything, so the caller's
// function is kept here for OnAnimationFrame to find.
std::function<bool(float)>& FrameFunction() {
    static std::function<bool(float)> frame;
    return frame;
}

EM_BOOL OnAnimationFrame(double now, void*) {
    static double last = -1;
    // The browser's times are in milliseconds. The first frame has no earlier one to measure from
    // and counts as 1/60 s.
    const float dt = last < 0 ? 1.0f / 60 : static_cast<float>((now - last) / 1000.0);
    last = now;
    // A page left in the background gets no frames; on its return the game steps on, not
    // leaps by the whole time away.
    return FrameFunction()(std::clamp(dt, 0.0f, 0.1f)) ? EM_TRUE : EM_FALSE;
}

}  // namespace

void Html5Page::RunFrames(std::function<bool(float)> frame) {
    FrameFunction() = std::move(frame);
    // This returns at once and the frames come later, so whatever `frame` captures by reference
    // must outlive the caller's scope.
    emscripten_request_animation_frame_loop(&OnAnimationFrame, nullptr);
}

void Html5Page::ShowStatus(const char* text, int percent) {
    eng_page_status(text, percent);
}

void Html5Page::ShowFailure(const char* text) {
    eng_page_fail(text);
}

}  // namespace eng

extern "C" {

EMSCRIPTEN_KEEPALIVE void eng_page_pointer(int phase, int pointerId, int isMouse,
                                                 int button, float cssX, float cssY,
                                                 float cssWidth) {
    eng::Html5Page* page = eng::Html5Page::Active();
    // Only 0 (Down) to 3 (Cancel) name a PointerPhase, so other numbers are dropped before the
    // cast.
    if (!page || phase < 0 || phase > 3) return;
    page->Translator().Pointer(static_cast<eng::PointerPhase>(phase), pointerId, isMouse != 0,
                               button, cssX, cssY, page->GetInput(), cssWidth);
}

EMSCRIPTEN_KEEPALIVE void eng_page_wheel(float cssX, float cssY, float steps) {
    if (eng::Html5Page* page = eng::Html5Page::Active()) {
        page->Translator().Wheel(cssX, cssY, steps, page->GetInput());
    }
}

EMSCRIPTEN_KEEPALIVE void eng_page_key(int down, const char* key) {
    if (eng::Html5Page* page = eng::Html5Page::Active()) {
        // A null name becomes an empty one, which has no key code and is ignored.
        page->Translator().Key(down != 0, key ? key : "", page->GetInput());
    }
}

EMSCRIPTEN_KEEPALIVE void eng_page_back() {
    if (eng::Html5Page* page = eng::Html5Page::Active()) page->Translator().Back(page->GetInput());
}

EMSCRIPTEN_KEEPALIVE void eng_page_focus_lost() {
    if (eng::Html5Page* page = eng::Html5Page::Active()) {
        page->Translator().FocusLost(page->GetInput());
    }
}

}  // extern "C"
