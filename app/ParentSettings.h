#pragma once
// The parent's settings for a run: each comes from the command line when given there, else
// from the preferences file ("FullScreen", "SoundOff", "ChildLock", 1 for on, 0 for off),
// else off.

#include "app/Options.h"

namespace eng {
class Prefs;
}

namespace app {

inline constexpr const char* kFullScreenKey = "FullScreen";
inline constexpr const char* kSoundOffKey = "SoundOff";
inline constexpr const char* kChildLockKey = "ChildLock";

struct ParentSettings {
    bool fullScreen = false;
    bool soundOff = false;
    bool childLock = false;
};

ParentSettings ResolveParentSettings(const Options& options, const eng::Prefs& prefs);

}  // namespace app
