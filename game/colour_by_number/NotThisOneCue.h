#pragma once
// A gentle "not this one" when a child presses a part of another number with a crayon picked:
// the part's number gives a tiny shake and a soft sound plays on the effects source. Nothing
// else happens; there is no penalty.

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Sequence.h"

namespace Paint {

class N_GiveColourToFill;

class NotThisOneCue : public eng::Component {
public:
    static constexpr float kShakeSeconds = 0.3f;
    static constexpr float kShakeWidth = 0.06f;  // world units either side
    static constexpr float kShakesPerSecond = 12;

    eng::AudioClipPtr sound;  // played on the scene's effects source

    void OnCreate() override;
    void OnPointerPress() override;

    int Cues() const { return cues_; }

private:
    bool IsWrongNumber() const;
    void PlaySound();
    eng::Sequence Shake();

    N_GiveColourToFill* region_ = nullptr;
    int cues_ = 0;
    bool shaking_ = false;
};

}  // namespace Paint
