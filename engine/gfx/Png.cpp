/*
 * Turns textures into PNG bytes and files and back, with stb compressing and parsing in memory.
 * Writing goes from WritePng through EncodePng to a stream; reading goes from ReadPng through
 * DecodePng to TryDecodePng, the one step that calls the decoder. TryDecodePng logs nothing and
 * only hands back a reason, which DecodePng puts in the log.
 */
#include "engine/gfx/Png.h"

#include <algorithm>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/FileRead.h"
#include "engine/core/Log.h"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STBI_WRITE_NO_STDIO
#include <stb_image_write.h>

#define STB_IMAGE_IMPLEMENTATION
#define STBI_NO_STDIO
#define STBI_ONLY_PNG
#include <stb_image.h>

namespace eng {

namespace {

// Larger pictures than this are refused before decoding: a damaged header must not make
// us allocate gigabytes.
constexpr int kMaxSide = 16384;
constexpr std::size_t kMaxFileBytes = 256u << 20;

// stb's write callback: `context` is the vector EncodePng passed in, and each block goes on its
// end, so the bytes stay in order however many calls it takes.
void AppendBytes(void* context, void* data, int size) {
    auto* out = static_cast<std::vector<std::uint8_t>*>(context);
    auto* bytes = static_cast<const std::uint8_t*>(data);
    out->insert(out->end(), bytes, bytes + size);
}

// Built by appending: GCC 12 warns falsely (-Wrestrict) about "'" + string + "'" at -O2.
std::string Quoted(std::string_view text) {
    std::string quoted;
    quoted.reserve(text.size() + 2);
    quoted += '\'';
    quoted += text;
    quoted += '\'';
    return quoted;
}

std::string Describe(const std::filesystem::path& path) {
    return Quoted(path.string());
}

}  // namespace

std::vector<std::uint8_t> EncodePng(const Texture& texture) {
    const int w = texture.Width(), h = texture.Height();
    if (w <= 0 || h <= 0) {
        Log::Error("cannot encode PNG: the texture is empty");
        return {};
    }
    // Flip to top-down rows while encoding.
    std::vector<Colour32> topDown(static_cast<size_t>(w) * h);
    auto pixels = texture.Pixels();
    // Row y lands in row h - 1 - y: with h = 3, row 0 goes to row 2 and row 1 stays.
    for (int y = 0; y < h; ++y) {
        std::copy_n(pixels.begin() + static_cast<size_t>(y) * w, w,
                    topDown.begin() + static_cast<size_t>(h - 1 - y) * w);
    }
    std::vector<std::uint8_t> encoded;
    // The last argument is the distance between rows in bytes; w * 4 relies on Colour32 being four
    // bytes in red, green, blue, alpha order.
    if (stbi_write_png_to_func(AppendBytes, &encoded, w, h, 4, topDown.data(), w * 4) == 0) {
        Log::Error("cannot encode PNG");
        return {};
    }
    return encoded;
}

bool WritePng(const std::filesystem::path& path, const Texture& texture) {
    if (texture.Width() <= 0 || texture.Height() <= 0) {
        Log::Error("cannot write PNG " + Describe(path) + ": the texture is empty");
        return false;
    }
    const std::vector<std::uint8_t> encoded = EncodePng(texture);
    // EncodePng has logged the reason already, so a second error here would break the one-error
    // rule.
    if (encoded.empty()) return false;

    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (out) out.write(reinterpret_cast<const char*>(encoded.data()), encoded.size());
    // Flushed before the test below, so that a failure to hand over buffered bytes shows in the
    // stream's state instead of surfacing after true was returned.
    if (out) out.flush();
    if (!out) {
        Log::Error("cannot write PNG " + Describe(path) +
                   ": the file could not be created or written");
        return false;
    }
    return true;
}

std::shared_ptr<Texture> ReadPng(const std::filesystem::path& path) {
    std::string why;
    const std::optional<std::string> text = ReadFileLimited(path, kMaxFileBytes, &why);
    if (!text) {
        Log::Error("cannot read PNG " + Describe(path) + ": " + why);
        return nullptr;
    }
    return DecodePng(std::span(reinterpret_cast<const std::uint8_t*>(text->data()), text->size()),
                     path.string());
}

std::shared_ptr<Texture> DecodePng(std::span<const std::uint8_t> bytes, std::string_view name) {
    std::string why;
    std::shared_ptr<Texture> texture = TryDecodePng(bytes, &why);
    if (!texture) Log::Error("cannot read PNG " + Quoted(name) + ": " + why);
    return texture;
}

// `why` must not be null; it is written only on failure.
std::shared_ptr<Texture> TryDecodePng(std::span<const std::uint8_t> bytes, std::string* why) {
    if (bytes.empty() || bytes.size() > static_cast<size_t>(INT32_MAX)) {
        *why = "it is empty or too large";
        return nullptr;
    }
    const int length = static_cast<int>(bytes.size());
    int w = 0, h = 0, channels = 0;
    // This reads the header without decoding, so the side limit holds before pixels are allocated:
    // at most 16384 x 16384 x 4 bytes, 1 GiB.
    if (stbi_info_from_memory(bytes.data(), length, &w, &h, &channels) == 0 || w <= 0 || h <= 0 ||
        w > kMaxSide || h > kMaxSide) {
        *why = "not a PNG picture of a usable size";
        return nullptr;
    }
    // The final 4 asks for RGBA whatever the file holds; `channels` receives the file's own count,
    // which nothing here uses.
    stbi_uc* decoded = stbi_load_from_memory(bytes.data(), length, &w, &h, &channels, 4);
    if (decoded == nullptr) {
        *why = stbi_failure_reason();
        return nullptr;
    }

    std::vector<Colour32> pixels(static_cast<size_t>(w) * h);
    const auto* rows = reinterpret_cast<const Colour32*>(decoded);
    for (int y = 0; y < h; ++y) {
        std::copy_n(rows + static_cast<size_t>(h - 1 - y) * w, w,
                    pixels.begin() + static_cast<size_t>(y) * w);
    }
    stbi_image_free(decoded);
    return std::make_shared<Texture>(w, h, std::move(pixels));
}

}  // namespace eng
