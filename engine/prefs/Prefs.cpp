/*
 * Keeps integer preferences by key and, after each change, writes the whole set as key=value lines
 * to a store function or a file; with neither, they live in memory only. Parse and SetInt share
 * one key check and one limit on entries. A file save writes and flushes a temporary file and then
 * renames it over the real one, so a save cut short leaves the old file whole. When a save fails,
 * the values stay in memory and only the first failure is logged.
 */
#include "engine/prefs/Prefs.h"

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <system_error>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "engine/core/FileRead.h"
#include "engine/core/Log.h"

namespace eng {

namespace {

bool ValidKey(std::string_view key) {
    if (key.empty() || key.size() > 200) return false;
    for (char c : key) {
        // '=' and line ends divide the saved text: key "a=b" with value 3 would be written as
        // "a=b=3" and read back as key "a" with the unreadable value "b=3".
        if (c == '=' || c == '\n' || c == '\r' || c == '\0') return false;
    }
    return true;
}

std::optional<int> ParseInt(std::string_view text) {
    int value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be a number in int's range: "12" and "-5" pass, while " 12", "+5", "12x"
    // and an empty value do not, since from_chars skips no spaces and takes no plus sign.
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// The file a save replaces: the path itself, or where its chain of symbolic links ends (a
// link is kept and its target replaced). Empty with `why` set when the chain loops.
std::filesystem::path SaveTarget(const std::filesystem::path& file, std::string* why) {
    std::filesystem::path target = file;
    // The bound on hops is what ends a chain that loops.
    for (int hop = 0; hop < 40; ++hop) {
        std::error_code ec;
        // A path with nothing at it is no link either, so a first save gets its own path back, and
        // a dangling link gives its missing target.
        if (!std::filesystem::is_symlink(std::filesystem::symlink_status(target, ec))) {
            return target;
        }
        const std::filesystem::path next = std::filesystem::read_symlink(target, ec);
        if (ec) {
            *why = "its link cannot be read: " + ec.message();
            return {};
        }
        // A relative link counts from the folder that holds it: /a/prefs.txt pointing to ../b/p
        // becomes /a/../b/p.
        target = next.is_absolute() ? next : target.parent_path() / next;
    }
    *why = "its symbolic links go round in a loop";
    return {};
}

// Writes the whole text to a new file at `temp` (a stale one from a save cut short is
// removed first), flushed to the disk. Returns what went wrong, or "".
std::string WriteNewFile(const std::filesystem::path& temp, const std::string& text) {
    std::error_code ec;
    std::filesystem::remove(temp, ec);  // a leftover file or link is removed, never followed
    // O_EXCL makes the open fail if something is at the path again after the removal, so the text
    // goes into a new file or nowhere.
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0) return std::string("the temporary file cannot be made: ") + std::strerror(errno);
    size_t written = 0;
    std::string error;
    while (written < text.size() && error.empty()) {
        // A write may take only part of the text, so the loop goes on from what was taken; one
        // interrupted by a signal is tried again.
        const ssize_t n = ::write(fd, text.data() + written, text.size() - written);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) error = std::string("it cannot be written: ") + std::strerror(errno);
        if (n > 0) written += static_cast<size_t>(n);
    }
    // This must come before Save's rename. Otherwise a power cut could leave the real name on a
    // file whose contents never reached the disk.
    if (error.empty() && ::fsync(fd) != 0)
        error = std::string("it cannot be flushed: ") + std::strerror(errno);
    // The descriptor is closed even after an earlier error, and that first error is the one
    // reported.
    if (::close(fd) != 0 && error.empty())
        error = std::string("it cannot be closed: ") + std::strerror(errno);
    if (!error.empty()) std::filesystem::remove(temp, ec);
    return error;
}

}  // namespace

Prefs::Prefs(std::filesystem::path file) : file_(std::move(file)) {
    if (!file_.empty()) Load();
}

Prefs Prefs::FromText(std::string_view text, std::string_view source) {
    Prefs prefs;
    prefs.Parse(text, source);
    return prefs;
}

std::filesystem::path Prefs::DefaultFile(std::string_view appFolder, const char* overrideVariable) {
    // The override names the file itself, while the later choices name a folder that gets
    // appFolder/prefs.txt added. With only HOME=/h set and appFolder "game", the result is
    // /h/.local/share/game/prefs.txt. A variable set to empty text counts as unset.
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
    // A missing file is the usual first run, so it brings no warning.
    if (!std::filesystem::exists(file_, ec)) return;
    std::string why;
    const std::optional<std::string> text = ReadFileLimited(file_, kMaxFileBytes, &why);
    if (!text) {
        Log::Warning("preferences file " + file_.string() + " cannot be read (" + why +
                     "); using defaults");
        return;
    }
    Parse(*text, file_.string());
}

void Prefs::Parse(std::string_view text, std::string_view source) {
    int lineNo = 0;
    int firstBad = 0;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        // A last line without a newline is still read; start then goes past the end and stops the
        // loop.
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(start, end - start);
        start = end + 1;
        ++lineNo;
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (line.empty()) continue;
        auto eq = line.find('=');
        std::optional<int> value;
        if (eq != std::string_view::npos && ValidKey(line.substr(0, eq))) {
            value = ParseInt(line.substr(eq + 1));
        }
        // A line met when the table is already full counts as damaged, like one that cannot be
        // read. Reading goes on, but only the first such line is named in the warning.
        if (!value || values_.size() >= kMaxEntries) {
            if (!firstBad) firstBad = lineNo;
            continue;
        }
        // When a key is repeated, the later line wins.
        values_[std::string(line.substr(0, eq))] = *value;
    }
    if (firstBad) {
        damaged_ = true;
        Log::Warning("preferences file " + std::string(source) + " is damaged at line " +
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
    // Setting the value a key already has returns here, which spares a rewrite of the whole file.
    if (it != values_.end() && it->second == value) return;
    // The limit stops new keys only; a key already kept can still change when the table is full.
    if (it == values_.end() && values_.size() >= kMaxEntries) {
        Log::Warning("preference key \"" + std::string(key) + "\" is one too many; not kept");
        return;
    }
    values_[std::string(key)] = value;
    if (store_) {
        SaveToStore();
    } else if (!file_.empty()) {
        Save();
    }
}

// Logs the first refusal only, though later changes still try to save. It returns false so that a
// save can end with its result.
bool Prefs::Refuse(const std::string& why) {
    if (!refusalLogged_) {
        Log::Warning("preferences are not saved to " + (store_ ? storeName_ : file_.string()) +
                     ": " + why +
                     "; they are kept for this run only");
        refusalLogged_ = true;
    }
    return false;
}

Prefs Prefs::WithStore(std::string_view text, std::string_view source, Store store) {
    Prefs prefs;
    prefs.Parse(text, source);
    prefs.damaged_ = false;  // nothing to set aside: the next save writes the readable entries
    prefs.store_ = std::move(store);
    prefs.storeName_ = std::string(source);
    return prefs;
}

bool Prefs::SaveToStore() {
    std::string text;
    for (const auto& [k, v] : values_) text += k + '=' + std::to_string(v) + '\n';
    // An empty answer from the store means the text was kept.
    if (std::string why = store_(text); !why.empty()) return Refuse(why);
    return true;
}

bool Prefs::Save() {
    std::string why;
    const std::filesystem::path target = SaveTarget(file_, &why);
    if (target.empty()) return Refuse(why);
    std::error_code ec;
    const auto status = std::filesystem::status(target, ec);
    // A missing target passes, since the save will create it. A device or pipe is refused because
    // the rename would put a plain file in its place.
    if (std::filesystem::exists(status) && !std::filesystem::is_regular_file(status)) {
        return Refuse("it is not a regular file");
    }
    // The error is not looked at here: without the folder, making the temporary file fails next
    // and gives the reason.
    std::filesystem::create_directories(target.parent_path(), ec);
    if (damaged_) {
        // Keep the damaged file for whoever wants to look at it, instead of overwriting it.
        std::filesystem::copy_file(target, target.string() + ".damaged",
                                   std::filesystem::copy_options::overwrite_existing, ec);
        // Cleared after one copy, so that later saves do not replace the .damaged file with one
        // already rewritten.
        damaged_ = false;
    }
    std::string text;
    for (const auto& [k, v] : values_) text += k + '=' + std::to_string(v) + '\n';
    // Kept in the target's own folder, because a rename replaces a file in one step only within a
    // file system.
    const std::filesystem::path temp = target.string() + ".tmp";
    if (std::string error = WriteNewFile(temp, text); !error.empty()) return Refuse(error);
    std::filesystem::rename(temp, target, ec);
    if (ec) {
        // A separate code, so that the removal does not overwrite the rename's reason in ec.
        std::error_code ignored;
        std::filesystem::remove(temp, ignored);
        return Refuse(ec.message());
    }
    return true;
}

}  // namespace eng
