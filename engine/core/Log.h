#pragma once
// The debug log. Everything the game prints goes through here, so tests can capture it.
// Any thread may write to it; a sink is called by one thread at a time.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

enum class LogLevel { Info, Warning, Error };

class Log {
public:
    using Sink = std::function<void(LogLevel, std::string_view)>;

    static void Info(std::string_view message) { Write(LogLevel::Info, message); }
    static void Warning(std::string_view message) { Write(LogLevel::Warning, message); }
    static void Error(std::string_view message) { Write(LogLevel::Error, message); }
    // Every message is escaped on its way to the sink (see Escape), so names and values read
    // from files can be logged as they stand.
    static void Write(LogLevel level, std::string_view message);

    // The text with control bytes (all but tab, including NUL and newline) and bytes that are
    // not well-formed UTF-8 written as \xNN, so a message never drives the terminal, never
    // ends early and is always valid UTF-8.
    static std::string Escape(std::string_view text);

    // Replaces the sink (stderr by default); returns the previous one.
    static Sink SetSink(Sink sink);
};

// Collects every line logged while it lives; restores the previous sink after.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<std::string>& Lines() const { return lines_; }
    bool Contains(std::string_view text) const;
    int Count(std::string_view text) const;
    int Warnings() const { return warnings_; }

private:
    std::vector<std::string> lines_;
    int warnings_ = 0;
    Log::Sink previous_;
};

}  // namespace eng
