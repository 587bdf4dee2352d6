#pragma once
// Recorded presses on the free canvas (the pointer's screen position, frame by frame, with
// the canvas of FreeCanvasWorld at the world origin) and their replay: the press in the first
// frame, a move in each later one, the release after the last, then a few idle frames. The
// same for the reference and the game's canvas; shared by the identity tests and the
// benchmark.

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/math/Vec.h"

namespace PaintTest {

// The canvas at the origin shows 72 screen pixels per world unit, 100 canvas pixels per unit:
// canvas pixel (x, y) is at screen (298 + 0.72 x, 90 + 0.72 y).
inline eng::Vec2 ScreenOfPixel(float x, float y) {
    return {298 + 0.72f * x, 90 + 0.72f * y};
}

using Press = std::vector<eng::Vec2>;

struct FreeRecording {
    std::string name;
    std::vector<Press> presses;
};

// A slow wavy drag over the middle, about 4 canvas pixels per frame.
inline FreeRecording FreeSlowDrag() {
    Press p;
    for (int f = 0; f < 150; ++f) {
        p.push_back(ScreenOfPixel(160 + 4.1f * f, 380 + 90 * std::sin(f / 19.0f)));
    }
    return {"SlowDrag", {p}};
}

// Fast swipes, about 90 canvas pixels per frame, from inside the canvas to a pixel on each
// edge in turn, a short rest there and then out over it; and one that runs into the corner
// pixel (0, 0) and rests there.
inline FreeRecording FreeFastSwipe() {
    FreeRecording r{"FastSwipe", {}};
    const struct {
        float x0, y0, x1, y1;
    } swipes[] = {{300, 330, 949, 420}, {640, 400, 0, 470}, {420, 80, 505, 749},
                  {560, 700, 470, 0},   {80, 600, 900, 700}};
    constexpr int kSteps = 8, kRest = 3, kOut = 2;
    for (const auto& s : swipes) {
        Press p;
        const float dx = (s.x1 - s.x0) / kSteps, dy = (s.y1 - s.y0) / kSteps;
        for (int f = 0; f <= kSteps; ++f) p.push_back(ScreenOfPixel(s.x0 + dx * f, s.y0 + dy * f));
        for (int f = 0; f < kRest; ++f) p.push_back(p.back());
        for (int f = 1; f <= kOut; ++f) {
            p.push_back(ScreenOfPixel(s.x1 + dx * f, s.y1 + dy * f));
        }
        r.presses.push_back(p);
    }
    Press corner;
    for (int f = 0; f <= 6; ++f) corner.push_back(ScreenOfPixel(300 - 50.0f * f, 240 - 40.0f * f));
    for (int f = 0; f < 4; ++f) corner.push_back(ScreenOfPixel(0, 0));
    r.presses.push_back(corner);
    return r;
}

// Many short presses of one to three frames, a third of them hugging an edge.
inline FreeRecording FreeShortTaps() {
    FreeRecording r{"ShortTaps", {}};
    std::uint32_t seed = 2468;
    auto next = [&seed](int range) {
        seed = seed * 1664525u + 1013904223u;
        return static_cast<float>((seed >> 8) % static_cast<std::uint32_t>(range));
    };
    const float edgeX[] = {0, 2, 947, 949}, edgeY[] = {0, 3, 746, 749};
    for (int tap = 0; tap < 60; ++tap) {
        float x = next(950), y = next(750);
        if (tap % 3 == 0) (tap % 2 ? x : y) = tap % 2 ? edgeX[tap % 4] : edgeY[tap % 4];
        Press p{ScreenOfPixel(x, y)};
        for (int f = 1; f <= tap % 3; ++f) {
            p.push_back(ScreenOfPixel(x + next(40) - 20, y + next(40) - 20));
        }
        r.presses.push_back(p);
    }
    return r;
}

inline std::vector<FreeRecording> AllFreeRecordings() {
    return {FreeSlowDrag(), FreeFastSwipe(), FreeShortTaps()};
}

inline constexpr int kIdleFramesAfterPress = 3;

// Plays one press into a world with Frame() and GetInput() (FreeCanvasWorld); `after` runs
// after every frame.
template <class World, class After>
void PlayPress(World& w, const Press& press, After&& after) {
    w.world.GetInput().PointerDown(press.front());
    w.Frame();
    after();
    for (size_t i = 1; i < press.size(); ++i) {
        w.world.GetInput().PointerMove(press[i]);
        w.Frame();
        after();
    }
    w.world.GetInput().PointerUp(press.back());
    w.Frame();
    after();
    for (int i = 0; i < kIdleFramesAfterPress; ++i) {
        w.Frame();
        after();
    }
}

template <class World>
void PlayRecording(World& w, const FreeRecording& r) {
    for (const Press& p : r.presses) PlayPress(w, p, [] {});
}

inline int FreeFrameCount(const FreeRecording& r) {
    int n = 0;
    for (const Press& p : r.presses) n += static_cast<int>(p.size()) + 1 + kIdleFramesAfterPress;
    return n;
}

}  // namespace PaintTest
