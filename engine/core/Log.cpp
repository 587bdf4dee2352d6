#include "engine/core/Log.h"

#include <cstdio>

namespace eng {

namespace {

void WriteToStderr(LogLevel level, std::string_view message) {
    const char* prefix = level == LogLevel::Warning ? "warning: "
                         : level == LogLevel::Error ? "error: "
                                                    : "";
    std::fprintf(stderr, "%s%.*s\n", prefix, static_cast<int>(message.size()), message.data());
}

Log::Sink& CurrentSink() {
    static Log::Sink sink = WriteToStderr;
    return sink;
}

}  // namespace

void Log::Write(LogLevel level, std::string_view message) { CurrentSink()(level, message); }

Log::Sink Log::SetSink(Sink sink) {
    Sink previous = std::move(CurrentSink());
    CurrentSink() = sink ? std::move(sink) : Sink(WriteToStderr);
    return previous;
}

LogCapture::LogCapture() {
    previous_ = Log::SetSink([this](LogLevel level, std::string_view message) {
        lines_.emplace_back(message);
        if (level != LogLevel::Info) ++warnings_;
    });
}

LogCapture::~LogCapture() { Log::SetSink(std::move(previous_)); }

bool LogCapture::Contains(std::string_view text) const { return Count(text) > 0; }

int LogCapture::Count(std::string_view text) const {
    int n = 0;
    for (const auto& line : lines_) {
        if (line.find(text) != std::string::npos) ++n;
    }
    return n;
}

}  // namespace eng
