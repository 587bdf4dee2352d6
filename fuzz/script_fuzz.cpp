// Feeds arbitrary bytes to the headless script reader as a script file.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/platform/headless/Script.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    eng::ScriptError error;
    const auto script = eng::ParseScript(
        std::string_view(reinterpret_cast<const char*>(data), size), "fuzz.script", &error);
    if (!script && error.message.empty()) __builtin_trap();  // a refusal always says why
    return 0;
}
