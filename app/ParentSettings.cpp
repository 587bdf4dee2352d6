#include "app/ParentSettings.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/prefs/Prefs.h"

namespace app {
namespace {

// A value other than 0 or 1 in the file is named once and counts as off.
bool Setting(const std::optional<bool>& given, const eng::Prefs& prefs, const char* key) {
    if (given) return *given;
    const int value = prefs.GetInt(key, 0);
    if (value == 0 || value == 1) return value == 1;
    eng::Log::Warning(std::string("preference ") + key + "=" + std::to_string(value) + " in " +
                      prefs.File().string() + " is neither 0 nor 1; it is taken as 0");
    return false;
}

}  // namespace

ParentSettings ResolveParentSettings(const Options& options, const eng::Prefs& prefs) {
    return {Setting(options.fullScreen, prefs, kFullScreenKey),
            Setting(options.soundOff, prefs, kSoundOffKey),
            Setting(options.childLock, prefs, kChildLockKey)};
}

}  // namespace app
