#pragma once
// The sound controller as it sits in a scene: an object with the audio controller, the
// background tune's source and the effects source, and on the canvas a round speaker button
// that opens the sound settings: a panel with a music slider and an effects slider (icons
// for labels, big knobs) and a close button, over a cover that keeps touches from reaching
// what is behind it.

#include "engine/math/Vec.h"

namespace eng {
class Button;
class Object;
class World;
}  // namespace eng

namespace Paint {
class AudioManager;
}

namespace Content {

struct SoundController {
    Paint::AudioManager* manager = nullptr;
    eng::Button* openButton = nullptr;
    // The settings panel's root (cover and panel); hidden until the button is pressed.
    eng::Object* settings = nullptr;
    eng::Button* closeButton = nullptr;
};

// Builds it into the scene being built; `buttonAt` is the speaker button's centre in
// reference pixels of the canvas.
SoundController BuildSoundController(eng::World& world, eng::Object& canvas, eng::Vec2 buttonAt);

}  // namespace Content
