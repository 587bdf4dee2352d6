#pragma once
// The game's sounds, made by code. Each is built once, on first use, and shared after;
// the Make functions build a fresh copy every time.

#include "content/sounds/ClipInPieces.h"
#include "engine/audio/AudioClip.h"

namespace Content::Sounds {

// A soft, cheerful waltz for the menu and the activities: a music-box melody over a gentle
// oom-pah-pah, 10 seconds, looping without a seam, never louder than 0.45.
eng::AudioClipPtr BackgroundTune();
// A short soft tick for buttons and swatches, 50 ms.
eng::AudioClipPtr ButtonClick();
// A bright rising arpeggio that lands on a ringing chord, 1.5 seconds.
eng::AudioClipPtr VictoryJingle();
// A soft two-note "uh-uh" stepping down, for a part of another number, 0.28 seconds.
eng::AudioClipPtr NotThisOne();
// A round bubble "pop" for a picked swatch and a filled part, 70 ms.
eng::AudioClipPtr TouchPop();
// A soft brush swish as a stroke begins, 0.16 seconds, quieter than the clicks.
eng::AudioClipPtr StrokeStart();
// Four quick glassy twinkles rising, for a picture kept in the gallery, 0.5 seconds.
eng::AudioClipPtr KeptSparkle();

eng::AudioClipPtr MakeBackgroundTune();
eng::AudioClipPtr MakeButtonClick();
eng::AudioClipPtr MakeVictoryJingle();

// The victory jingle and the background tune made a stretch of samples at a time, so that a
// loading page or the menu's first frames can spread them over frames: the same to the bit as
// MakeVictoryJingle() and MakeBackgroundTune().
ClipInPieces VictoryJingleInPieces();
ClipInPieces BackgroundTuneInPieces();
// The one the game shares, which BackgroundTune() gives.
ClipInPieces& SharedBackgroundTune();
// The next samples of the shared jingle that VictoryJingle() gives; false once it is made.
bool MakeMoreOfVictoryJingle(int samplesAtMost);
eng::AudioClipPtr MakeNotThisOne();
eng::AudioClipPtr MakeTouchPop();
eng::AudioClipPtr MakeStrokeStart();
eng::AudioClipPtr MakeKeptSparkle();

}  // namespace Content::Sounds
