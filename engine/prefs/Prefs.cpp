#include "engine/prefs/Prefs.h"

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "engine/core/Log.h"

namespace eng {

namespace {

bool ValidKey(std::string_view key) {
    if (key.empty() || key.size() > 200) return false;
    for (char c : key) {
        if (c == '=' || c == '\n' || c == '\r' || c == '\0') return false;
    }
    return true;
}

std::optional<int> ParseInt(std::string_view text) {
    int value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

}  // namespace

Prefs::Prefs(std::filesystem::path file) : file_(std::move(file)) {
    if (!file_.empty()) Load();
}

std::filesystem::path Prefs::DefaultFile(std::string_view appFolder, const char* overrideVariable) {
    if (const char* explicitFile = overrideVariable ? std::getenv(overrideVariable) : nullptr;
        explicitFile && *explicitFile) {
        return explicitFile;
    }
    std::filesystem::path base;
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) {
        base = xdg;
    } else if (const char* home = std::getenv("HOME"); home && *home) {
        base = std::filesystem::path(home) / ".local" / "share";
    } else {
        base = std::filesystem::temp_directory_path();
    }
    return base / std::filesystem::path(appFolder) / "prefs.txt";
}

void Prefs::Load() {
    std::error_code ec;
    if (!std::filesystem::exists(file_, ec)) return;
    std::ifstream in(file_, std::ios::binary);
    if (!in) {
        Log::Warning("preferences file " + file_.string() + " cannot be read; using defaults");
        return;
    }
    std::string line;
    int lineNo = 0;
    int firstBad = 0;
    while (std::getline(in, line)) {
        ++lineNo;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty()) continue;
        auto eq = line.find('=');
        std::optional<int> value;
        if (eq != std::string::npos && ValidKey(std::string_view(line).substr(0, eq))) {
            value = ParseInt(std::string_view(line).substr(eq + 1));
        }
        if (!value) {
            if (!firstBad) firstBad = lineNo;
            continue;
        }
        values_[line.substr(0, eq)] = *value;
    }
    if (firstBad) {
        damaged_ = true;
        Log::Warning("preferences file " + file_.string() + " is damaged at line " +
                     std::to_string(firstBad) + "; unreadable entries use their defaults");
    }
}

int Prefs::GetInt(std::string_view key, int fallback) const {
    auto it = values_.find(key);
    return it == values_.end() ? fallback : it->second;
}

bool Prefs::HasKey(std::string_view key) const {
    return values_.find(key) != values_.end();
}

void Prefs::SetInt(std::string_view key, int value) {
    if (!ValidKey(key)) {
        Log::Warning("preference key \"" + std::string(key) + "\" is not allowed");
        return;
    }
    auto it = values_.find(key);
    if (it != values_.end() && it->second == value) return;
    values_[std::string(key)] = value;
    if (!file_.empty()) Save();
}

bool Prefs::Save() {
    std::error_code ec;
    std::filesystem::create_directories(file_.parent_path(), ec);
    if (damaged_) {
        // Keep the damaged file for whoever wants to look at it, instead of overwriting it.
        std::filesystem::copy_file(file_, file_.string() + ".damaged",
                                   std::filesystem::copy_options::overwrite_existing, ec);
        damaged_ = false;
    }
    std::filesystem::path temp = file_.string() + ".tmp";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        for (const auto& [k, v] : values_) out << k << '=' << v << '\n';
        out.flush();
        if (!out) {
            Log::Warning("preferences cannot be saved to " + file_.string());
            return false;
        }
    }
    std::filesystem::rename(temp, file_, ec);
    if (ec) {
        Log::Warning("preferences cannot be saved to " + file_.string() + ": " + ec.message());
        return false;
    }
    return true;
}

}  // namespace eng
