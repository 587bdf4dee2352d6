#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct EscapeCase {
    std::string raw;
    std::string logged;
};

// Names and values read from files reach the log as they stand, but never as raw control
// bytes, never as broken UTF-8 and never cut short by a NUL.
TEST(Log, ControlBytesAndBrokenUtf8AreEscaped) {
    const EscapeCase cases[] = {
        {"plain text", "plain text"},
        {"tab\tkept", "tab\tkept"},
        {std::string("a\0b", 3), "a\\x00b"},
        {"\x1b[31mred", "\\x1b[31mred"},
        {"line\nbreak\r", "line\\x0abreak\\x0d"},
        {"del\x7f", "del\\x7f"},
        {"caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x8e\xa8", "caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x8e\xa8"},
        {"cut \xc3", "cut \\xc3"},
        {"bad \xff\xfe", "bad \\xff\\xfe"},
        {"overlong \xc0\xaf", "overlong \\xc0\\xaf"},
        {"surrogate \xed\xa0\x80", "surrogate \\xed\\xa0\\x80"},
        {"lone \x80", "lone \\x80"},
    };
    for (const EscapeCase& c : cases) EXPECT_EQ(eng::Log::Escape(c.raw), c.logged) << c.logged;
}

TEST(Log, WhatTheSinkGetsIsEscaped) {
    eng::LogCapture capture;
    eng::Log::Warning(std::string("file \"x\0y\x01.svg\" is damaged", 26));
    ASSERT_EQ(capture.Lines().size(), 1u);
    EXPECT_EQ(capture.Lines()[0], "file \"x\\x00y\\x01.svg\" is damaged");
}

}  // namespace
