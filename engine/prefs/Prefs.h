#pragma once
// Persistent integer preferences, one "key=value" line each, in the user's data folder.
// Every change is saved at once and atomically (temporary file, flush, rename). A damaged
// file gives one warning naming the file and line; the readable entries are kept, the
// damaged file is copied aside, and the game goes on.
//
// A save never replaces what is not a regular file: a path that is a symbolic link has the
// file it points to replaced (the link stays), and a path that is a device, a FIFO or a folder
// is refused with one warning, nothing written. A temporary file left by a save that was cut
// short is removed by the next save.

#include <cstddef>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace eng {

class Prefs {
public:
    // An empty path keeps preferences in memory only.
    explicit Prefs(std::filesystem::path file = {});
    // In-memory preferences read from text in the file's format; `source` names it in messages.
    static Prefs FromText(std::string_view text, std::string_view source);

    // Where saves go when not to a file (a browser's storage): it is given the whole text at
    // every change and returns why it could not keep it, or "".
    using Store = std::function<std::string(const std::string& text)>;
    // Preferences read from `text`, saved whole through `store`. A store that fails gives one
    // warning naming `source`; the preferences then last for the run only.
    static Prefs WithStore(std::string_view text, std::string_view source, Store store);

    // Far above any real file: a handful of keys, one short line each.
    static constexpr std::size_t kMaxFileBytes = 1 << 20;
    static constexpr std::size_t kMaxEntries = 10000;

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
    void Parse(std::string_view text, std::string_view source);
    bool Save();
    bool Refuse(const std::string& why);

    bool SaveToStore();

    std::filesystem::path file_;
    Store store_;
    std::string storeName_;
    std::map<std::string, int, std::less<>> values_;
    bool damaged_ = false;
    bool refusalLogged_ = false;
};

}  // namespace eng
