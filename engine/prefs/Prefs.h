#pragma once
// Persistent integer preferences, one "key=value" line each, in the user's data folder.
// Every change is saved at once and atomically (temporary file, flush, rename). A damaged
// file gives one warning naming the file and line; the readable entries are kept, the
// damaged file is copied aside, and the game goes on.

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace eng {

class Prefs {
public:
    // An empty path keeps preferences in memory only.
    explicit Prefs(std::filesystem::path file = {});

    // The file named by the environment variable overrideVariable if it is set, else
    // prefs.txt in appFolder under $XDG_DATA_HOME (or ~/.local/share).
    static std::filesystem::path DefaultFile(std::string_view appFolder,
                                             const char* overrideVariable);

    int GetInt(std::string_view key, int fallback = 0) const;
    void SetInt(std::string_view key, int value);
    bool HasKey(std::string_view key) const;
    const std::filesystem::path& File() const { return file_; }

private:
    void Load();
    bool Save();

    std::filesystem::path file_;
    std::map<std::string, int, std::less<>> values_;
    bool damaged_ = false;
};

}  // namespace eng
