#pragma once
// The page's localStorage (web build only), one text per key. Written whole per call, so a
// closed tab never leaves half a text behind.

#include <optional>
#include <string>

namespace eng {

// The text kept under `key`, or nothing when there is none or storage is switched off.
std::optional<std::string> ReadPageStorage(const std::string& key);
// Keeps `text` under `key`. Returns why the browser refused (storage full or switched off),
// or "".
std::string WritePageStorage(const std::string& key, const std::string& text);

}  // namespace eng
