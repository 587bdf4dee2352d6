#pragma once
// The background tune made a stretch a frame, then started on its source: the first scene
// shows without waiting for the tune, and its music begins a fraction of a second later.

#include "content/sounds/ClipInPieces.h"
#include "engine/core/Component.h"

namespace eng {
class AudioSource;
}

namespace Content {

class TuneWhenMade : public eng::Component {
public:
    // A quarter of a second of the tune a frame: under a millisecond natively, a couple in a
    // web page; the whole ten-second tune in forty frames.
    static constexpr int kSamplesAFrame = 12000;

    eng::AudioSource* source = nullptr;
    Sounds::ClipInPieces* tune = nullptr;  // the game's shared tune unless told

    void OnFrame() override;
};

}  // namespace Content
