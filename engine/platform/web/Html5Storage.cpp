/*
 * Wraps the page's storage calls in std::string, copying each malloc'd answer before freeing it.
 */
#include "engine/platform/web/Html5Storage.h"

#include <cstdlib>

#include "engine/platform/web/Html5Bridge.h"

namespace eng {

std::optional<std::string> ReadPageStorage(const std::string& key) {
    char* text = eng_storage_read(key.c_str());
    // Null means no text at all; a stored empty text comes back as an empty string.
    if (!text) return std::nullopt;
    std::string result(text);
    std::free(text);
    return result;
}

std::string WritePageStorage(const std::string& key, const std::string& text) {
    char* why = eng_storage_write(key.c_str(), text.c_str());
    if (!why) return {};
    std::string result(why);
    std::free(why);
    return result;
}

}  // namespace eng
