/*
 * Escapes each message and hands it to the current sink, which writes to stderr unless replaced.
 * One mutex covers both calling and swapping the sink, so a sink must not log or call SetSink
 * itself: the mutex is not recursive. LogCapture installs a sink that stores lines and puts the
 * old one back when it ends, so nested captures must end in reverse order.
 */
#include "engine/core/Log.h"

#include <cstdio>
#include <mutex>
#include <string>

namespace eng {

namespace {

void WriteToStderr(LogLevel level, std::string_view message) {
    const char* prefix = level == LogLevel::Warning ? "warning: "
                         : level == LogLevel::Error ? "error: "
                                                    : "";
    // The view need not end in NUL, so its length is passed as the precision.
    std::fprintf(stderr, "%s%.*s\n", prefix, static_cast<int>(message.size()), message.data());
}

char HexDigit(unsigned value) {
    return "0123456789abcdef"[value & 0xF];
}

void AppendEscaped(std::string& out, unsigned char byte) {
    out += "\\x";
    out += HexDigit(byte >> 4);
    out += HexDigit(byte);
}

// How many bytes the well-formed UTF-8 sequence at `at` takes, or 0 when it is not one.
size_t Utf8Length(std::string_view text, size_t at) {
    const auto lead = static_cast<unsigned char>(text[at]);
    size_t extra = 0;
    unsigned cp = 0, smallest = 0;
    // Leads 0xC0 and 0xC1 could only begin overlong forms, and those above 0xF4 would pass the
    // last code point.
    if (lead >= 0xC2 && lead <= 0xDF) {
        extra = 1, cp = lead & 0x1F, smallest = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        extra = 2, cp = lead & 0x0F, smallest = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        extra = 3, cp = lead & 0x07, smallest = 0x10000;
    } else {
        return 0;
    }
    if (at + extra >= text.size()) return 0;
    for (size_t k = 1; k <= extra; ++k) {
        const auto next = static_cast<unsigned char>(text[at + k]);
        if ((next & 0xC0) != 0x80) return 0;
        // Each following byte adds six bits: E2 82 AC goes 0x2, 0x82, 0x20AC.
        cp = (cp << 6) | (next & 0x3F);
    }
    // Refuses overlong forms, such as E0 80 80 (0, below 0x800), and surrogates, such as ED A0 80
    // (0xD800).
    if (cp < smallest || cp > 0x10FFFF || (cp >= 0xD800 && cp < 0xE000)) return 0;
    return extra + 1;
}

// Messages may come from a worker thread too: one at a time reaches the sink.
std::mutex& SinkMutex() {
    static std::mutex mutex;
    return mutex;
}

Log::Sink& CurrentSink() {
    static Log::Sink sink = WriteToStderr;
    return sink;
}

}  // namespace

std::string Log::Escape(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        const auto byte = static_cast<unsigned char>(text[i]);
        if (byte < 0x80) {
            if ((byte < 0x20 && byte != '\t') || byte == 0x7F) {
                AppendEscaped(out, byte);
            } else {
                out += static_cast<char>(byte);
            }
            ++i;
            continue;
        }
        const size_t length = Utf8Length(text, i);
        if (length == 0) {
            // Only this byte is escaped; the next is judged afresh, so valid text after a broken
            // sequence survives.
            AppendEscaped(out, byte);
            ++i;
            continue;
        }
        out.append(text.substr(i, length));
        i += length;
    }
    return out;
}

void Log::Write(LogLevel level, std::string_view message) {
    const std::string escaped = Escape(message);
    std::lock_guard<std::mutex> lock(SinkMutex());
    CurrentSink()(level, escaped);
}

Log::Sink Log::SetSink(Sink sink) {
    std::lock_guard<std::mutex> lock(SinkMutex());
    Sink previous = std::move(CurrentSink());
    // An empty sink brings stderr back, so the stored one can be called without a check.
    CurrentSink() = sink ? std::move(sink) : Sink(WriteToStderr);
    return previous;
}

LogCapture::LogCapture() {
    previous_ = Log::SetSink([this](LogLevel level, std::string_view message) {
        lines_.emplace_back(message);
        // Errors count as warnings too.
        if (level != LogLevel::Info) ++warnings_;
    });
}

LogCapture::~LogCapture() {
    Log::SetSink(std::move(previous_));
}

bool LogCapture::Contains(std::string_view text) const {
    return Count(text) > 0;
}

int LogCapture::Count(std::string_view text) const {
    int n = 0;
    for (const auto& line : lines_) {
        // Counts lines, not occurrences: a line holding the text twice adds one.
        if (line.find(text) != std::string::npos) ++n;
    }
    return n;
}

}  // namespace eng
