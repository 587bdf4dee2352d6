#pragma once
// PNG files for screenshots, contact sheets and tests. A PNG stores its rows top-down, a
// Texture bottom-up, so both directions flip the rows: the picture looks the same either way.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

#include "engine/gfx/Texture.h"

namespace eng {

// Writes an 8-bit RGBA PNG. Returns false, with one error naming the path, when the file
// cannot be written (missing folder, no permission, full disk).
bool WritePng(const std::filesystem::path& path, const Texture& texture);

// The bytes of an 8-bit RGBA PNG of the texture; empty (with one error) for an empty texture.
std::vector<std::uint8_t> EncodePng(const Texture& texture);

// Reads any PNG as 8-bit RGBA. A missing or damaged file gives null and one error naming it.
std::shared_ptr<Texture> ReadPng(const std::filesystem::path& path);

// Decodes PNG bytes already in memory; `name` is what the error message calls them.
std::shared_ptr<Texture> DecodePng(std::span<const std::uint8_t> bytes, std::string_view name);

// The same without a message: null with `why` set to the reason ("not a PNG picture of a
// usable size", ...), for callers that word their own.
std::shared_ptr<Texture> TryDecodePng(std::span<const std::uint8_t> bytes, std::string* why);

}  // namespace eng
