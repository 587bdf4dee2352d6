/*
 * Makes one stretch of the tune each frame; when none is left, hands over the clip and switches
 * itself off.
 */
#include "content/scenes/TuneWhenMade.h"

#include "content/sounds/Sounds.h"
#include "engine/audio/AudioSource.h"

namespace Content {

void TuneWhenMade::OnFrame() {
    if (!tune) tune = &Sounds::SharedBackgroundTune();
    if (tune->MakeMore(kSamplesAFrame)) return;
    if (source) {
        source->SetClip(tune->Clip());
        if (source->playOnAwake) source->Play();
    }
    SetEnabled(false);
}

}  // namespace Content
