// Feeds arbitrary bytes to the preferences reader as a preferences file, then reads and
// changes entries in memory as the game does.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/prefs/Prefs.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool quiet = [] {
        eng::Log::SetSink([](eng::LogLevel, std::string_view) {});
        return true;
    }();
    (void)quiet;

    eng::Prefs prefs = eng::Prefs::FromText(
        std::string_view(reinterpret_cast<const char*>(data), size), "fuzz-prefs.txt");
    const int played = prefs.GetInt("ColourFill_PlayedInt", 0);
    prefs.SetInt("ColourFill_PlayedInt", played + 1);
    prefs.SetInt("MusicVolume", prefs.HasKey("MusicVolume") ? 0 : 1);
    return 0;
}
